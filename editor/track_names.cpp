#include "track_names.hpp"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cstring>

namespace dv {

namespace {

const QString kExtension = QStringLiteral(".trk");

// Regular files and links to them, hidden ones included; never folders or devices.
QFileInfoList folderFiles(const QString& folder) {
  return QDir(folder).entryInfoList(QDir::Files | QDir::Hidden, QDir::NoSort);
}

bool isAsciiDigit(char c) {
  return c >= '0' && c <= '9';
}

char lowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Compares the digit runs starting at a[i] and b[j] by value; advances both past their runs.
int compareNumbers(const QByteArray& a, qsizetype& i, const QByteArray& b, qsizetype& j) {
  auto skipZeros = [](const QByteArray& s, qsizetype& k) {
    while (k + 1 < s.size() && s[k] == '0' && isAsciiDigit(s[k + 1])) ++k;
  };
  auto runEnd = [](const QByteArray& s, qsizetype k) {
    while (k < s.size() && isAsciiDigit(s[k])) ++k;
    return k;
  };
  skipZeros(a, i);
  skipZeros(b, j);
  const qsizetype a_end = runEnd(a, i);
  const qsizetype b_end = runEnd(b, j);
  int order = 0;
  if (a_end - i != b_end - j) {
    order = a_end - i < b_end - j ? -1 : 1;
  } else {
    order = std::memcmp(a.constData() + i, b.constData() + j, static_cast<std::size_t>(a_end - i));
  }
  i = a_end;
  j = b_end;
  return order;
}

}  // namespace

bool isValidTrackName(const QString& name) {
  if (name.isEmpty() || name == u"." || name == u"..") return false;
  return !name.contains(u'/') && !name.contains(u'\\') && !name.contains(QChar(u'\0'));
}

bool naturalLess(const QString& a_text, const QString& b_text) {
  const QByteArray a = a_text.toUtf8();
  const QByteArray b = b_text.toUtf8();
  qsizetype i = 0;
  qsizetype j = 0;
  while (i < a.size() && j < b.size()) {
    if (isAsciiDigit(a[i]) && isAsciiDigit(b[j])) {
      const int order = compareNumbers(a, i, b, j);
      if (order != 0) return order < 0;
      continue;
    }
    const auto ca = static_cast<unsigned char>(lowerAscii(a[i]));
    const auto cb = static_cast<unsigned char>(lowerAscii(b[j]));
    if (ca != cb) return ca < cb;
    ++i;
    ++j;
  }
  if (i < a.size() || j < b.size()) return j < b.size();
  return a < b;
}

bool wildcardMatch(const QString& pattern, const QString& text) {
  qsizetype p = 0;
  qsizetype t = 0;
  qsizetype star = -1;  // pattern position after the last '*'
  qsizetype star_text = 0;
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == u'*') {
      star = ++p;
      star_text = t;
    } else if (p < pattern.size() &&
               (pattern[p] == u'?' || pattern[p].toCaseFolded() == text[t].toCaseFolded())) {
      ++p;
      ++t;
    } else if (star >= 0) {
      p = star;
      t = ++star_text;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == u'*') ++p;
  return p == pattern.size();
}

TrackList listTracks(const QString& folder) {
  TrackList list;
  const QFileInfo folder_info(folder);
  if (!folder_info.isDir() || !folder_info.isReadable()) return list;
  list.searched = true;
  QStringList file_names;
  for (const QFileInfo& file : folderFiles(folder)) {
    const QString file_name = file.fileName();
    if (!file_name.endsWith(kExtension, Qt::CaseInsensitive)) continue;
    if (isValidTrackName(file_name.chopped(kExtension.size()))) file_names.append(file_name);
  }
  // Whole file names are ordered, as the game numbers its levels.
  std::sort(file_names.begin(), file_names.end(), naturalLess);
  for (const QString& file_name : file_names)
    list.names.append(file_name.chopped(kExtension.size()));
  return list;
}

bool trackExists(const QString& folder, const QString& name) {
  if (!isValidTrackName(name)) return false;
  const QString pattern = name + kExtension;
  const QFileInfoList files = folderFiles(folder);
  return std::any_of(files.begin(), files.end(), [&](const QFileInfo& file) {
    return wildcardMatch(pattern, file.fileName());
  });
}

QString trackPath(const QString& folder, const QString& name) {
  if (!isValidTrackName(name)) return {};
  const QString file_name = name + kExtension;
  const QString literal = QDir(folder).filePath(file_name);
  if (QFileInfo::exists(literal)) return literal;
  QStringList same_but_case;
  for (const QFileInfo& file : folderFiles(folder)) {
    if (file.fileName().compare(file_name, Qt::CaseInsensitive) == 0) {
      same_but_case.append(file.fileName());
    }
  }
  if (same_but_case.isEmpty()) return literal;
  std::sort(same_but_case.begin(), same_but_case.end(), naturalLess);
  return QDir(folder).filePath(same_but_case.front());
}

}  // namespace dv

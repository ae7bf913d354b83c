#include "track_names.hpp"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace dv {

namespace {

const QString kExtension = QStringLiteral(".trk");

// Regular files and links to them, hidden ones included; never folders or devices.
QFileInfoList folderFiles(const QString& folder) {
  return QDir(folder).entryInfoList(QDir::Files | QDir::Hidden, QDir::NoSort);
}

// Compares the digit runs starting at a[i] and b[j] by value; advances both past their runs.
int compareNumbers(const QString& a, qsizetype& i, const QString& b, qsizetype& j) {
  auto skipZeros = [](const QString& s, qsizetype& k) {
    while (k < s.size() && s[k] == u'0') ++k;
  };
  auto runEnd = [](const QString& s, qsizetype k) {
    while (k < s.size() && s[k].isDigit()) ++k;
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
    for (qsizetype k = 0; k < a_end - i && order == 0; ++k) {
      if (a[i + k] != b[j + k]) order = a[i + k] < b[j + k] ? -1 : 1;
    }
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

bool naturalLess(const QString& a, const QString& b) {
  qsizetype i = 0;
  qsizetype j = 0;
  while (i < a.size() && j < b.size()) {
    if (a[i].isDigit() && b[j].isDigit()) {
      const int order = compareNumbers(a, i, b, j);
      if (order != 0) return order < 0;
      continue;
    }
    const char16_t ca = a[i].toCaseFolded().unicode();
    const char16_t cb = b[j].toCaseFolded().unicode();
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
  for (const QFileInfo& file : folderFiles(folder)) {
    const QString file_name = file.fileName();
    if (!file_name.endsWith(kExtension, Qt::CaseInsensitive)) continue;
    const QString name = file_name.chopped(kExtension.size());
    if (isValidTrackName(name)) list.names.append(name);
  }
  std::sort(list.names.begin(), list.names.end(), naturalLess);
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

#include "track_names.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "editor_text.hpp"
#include "format/name_order.hpp"

namespace dv {

namespace {

const QString kExtension = QStringLiteral(".trk");
constexpr qsizetype kExtensionBytes = 4;

char lowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool hasTrackExtension(const QByteArray& file_name) {
  if (file_name.size() < kExtensionBytes) return false;
  QByteArray extension = file_name.right(kExtensionBytes);
  for (char& c : extension) c = lowerAscii(c);
  return extension == ".trk";
}

// What one "*.trk" entry of the folder is to the editor.
enum class EntryKind {
  kTrack,        // a regular file, or a link to one inside the folder: listed
  kOther,        // a folder, a device, a link to a folder inside: not listed, never a track
  kRefusedLink,  // a link that leads out of the folder or nowhere: neither read nor written
};

struct FolderEntry {
  QByteArray name;  // the file name's bytes as the folder holds them
  EntryKind kind = EntryKind::kOther;
  QString path;  // the file to use: the entry itself, or a link's resolved target
};

struct FolderScan {
  bool searched = false;
  std::vector<FolderEntry> entries;  // "*.trk" entries only, in no particular order
};

struct DirCloser {
  void operator()(DIR* dir) const { closedir(dir); }
};

QByteArray realPath(const QByteArray& path) {
  std::unique_ptr<char, decltype(&std::free)> resolved(realpath(path.constData(), nullptr),
                                                       &std::free);
  return resolved ? QByteArray(resolved.get()) : QByteArray();
}

// The "*.trk" entries of `folder`, each classified without following a link blindly: a link
// counts only when its fully resolved target lies inside the folder's own resolved path.
FolderScan scanFolder(const QString& folder) {
  FolderScan scan;
  const QByteArray folder_bytes = QFile::encodeName(folder);
  const QByteArray real_folder = realPath(folder_bytes);
  const std::unique_ptr<DIR, DirCloser> dir(opendir(folder_bytes.constData()));
  if (!dir || real_folder.isEmpty()) return scan;
  const QByteArray inside_prefix = real_folder.endsWith('/') ? real_folder : real_folder + '/';
  const int dir_fd = dirfd(dir.get());
  errno = 0;
  while (const dirent* entry = readdir(dir.get())) {
    FolderEntry found;
    found.name = QByteArray(entry->d_name);
    if (!hasTrackExtension(found.name)) continue;
    const QByteArray entry_path = folder_bytes + '/' + found.name;
    found.path = QFile::decodeName(entry_path);
    struct stat info {};
    if (fstatat(dir_fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) {
      found.kind = EntryKind::kOther;
    } else if (S_ISREG(info.st_mode)) {
      found.kind = EntryKind::kTrack;
    } else if (S_ISLNK(info.st_mode)) {
      const QByteArray target = realPath(entry_path);
      struct stat target_info {};
      if (target.isEmpty() || !target.startsWith(inside_prefix) ||
          stat(target.constData(), &target_info) != 0) {
        found.kind = EntryKind::kRefusedLink;
      } else {
        found.kind = S_ISREG(target_info.st_mode) ? EntryKind::kTrack : EntryKind::kOther;
        if (found.kind == EntryKind::kTrack) found.path = QFile::decodeName(target);
      }
    } else {
      found.kind = EntryKind::kOther;
    }
    scan.entries.push_back(std::move(found));
    errno = 0;
  }
  scan.searched = errno == 0;
  return scan;
}

// The entry that `name` stands for (see trackPath), or none when no "*.trk" entry does.
std::optional<FolderEntry> entryFor(const FolderScan& scan, const QString& name) {
  const QString file_name = name + kExtension;
  const QByteArray exact = file_name.toUtf8();
  for (const FolderEntry& entry : scan.entries) {
    if (entry.name == exact) return entry;
  }
  std::optional<FolderEntry> best;
  for (const FolderEntry& entry : scan.entries) {
    if (entry.kind != EntryKind::kTrack) continue;
    if (QString::fromUtf8(entry.name).compare(file_name, Qt::CaseInsensitive) != 0) continue;
    if (!best || naturalLess(entry.name, best->name)) best = entry;
  }
  return best;
}

}  // namespace

QString trackNameProblem(const QString& name) {
  if (name.isEmpty()) return qtr("Имя трека пустое.");
  if (name == u"." || name == u"..") return qtr("«%1» не может быть именем трека.").arg(name);
  if (name.front().isSpace() || name.back().isSpace())
    return qtr("Имя трека не может начинаться или кончаться пробелом.");
  static const QString kForbidden = QStringLiteral("/\\*?<>:\"|");
  for (const QChar c : name) {
    if (kForbidden.contains(c)) return qtr("В имени трека не может быть знака «%1».").arg(c);
    if (c == QChar(u'\0')) return qtr("В имени трека не может быть нулевого знака.");
    if (c == QChar(QChar::ReplacementCharacter))
      return qtr("В имени трека есть знак, который не читается как текст.");
  }
  return {};
}

bool isValidTrackName(const QString& name) {
  return trackNameProblem(name).isEmpty();
}

bool naturalLess(const QByteArray& a, const QByteArray& b) {
  return naturalLess(std::string_view(a.constData(), static_cast<std::size_t>(a.size())),
                     std::string_view(b.constData(), static_cast<std::size_t>(b.size())));
}

bool naturalLess(const QString& a, const QString& b) {
  return naturalLess(a.toUtf8(), b.toUtf8());
}

TrackList listTracks(const QString& folder) {
  const FolderScan scan = scanFolder(folder);
  std::vector<QByteArray> file_names;
  for (const FolderEntry& entry : scan.entries) {
    if (entry.kind == EntryKind::kTrack) file_names.push_back(entry.name);
  }
  // Whole file names are ordered, as the game numbers its levels.
  std::sort(file_names.begin(), file_names.end(),
            [](const QByteArray& a, const QByteArray& b) { return naturalLess(a, b); });
  TrackList list;
  list.searched = scan.searched;
  for (const QByteArray& file_name : file_names) {
    list.names.append(QString::fromUtf8(file_name.chopped(kExtensionBytes)));
  }
  return list;
}

bool trackExists(const QString& folder, const QString& name) {
  if (!isValidTrackName(name)) return false;
  const std::optional<FolderEntry> entry = entryFor(scanFolder(folder), name);
  return entry && entry->kind == EntryKind::kTrack;
}

QString trackPath(const QString& folder, const QString& name) {
  if (!isValidTrackName(name)) return {};
  const std::optional<FolderEntry> entry = entryFor(scanFolder(folder), name);
  if (!entry) return QDir(folder).filePath(name + kExtension);
  if (entry->kind == EntryKind::kRefusedLink) return {};
  return entry->path;
}

}  // namespace dv

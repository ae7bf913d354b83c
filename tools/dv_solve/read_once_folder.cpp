/*
 * Caches, by path, what openFile reads from the inner folder, so each file is read from it once. A
 * file of at most kMaxKeptBytes is kept and served from memory afterwards. A GameError from
 * opening or reading is kept and rethrown on every later open. A larger file is marked TooLarge
 * and reopened from the inner folder each later time; its first open is served by PrefixedSource,
 * from the bytes already read and then the rest of the stream.
 */
#include "read_once_folder.hpp"

#include <utility>

namespace dv {
namespace {

// Bytes already taken from `rest`, then whatever `rest` still holds.
class PrefixedSource : public ByteSource {
 public:
  PrefixedSource(std::string prefix, std::unique_ptr<ByteSource> rest)
      : prefix_(std::move(prefix)), view_(prefix_), rest_(std::move(rest)) {}
  PrefixedSource(const PrefixedSource&) = delete;
  PrefixedSource& operator=(const PrefixedSource&) = delete;

  std::size_t read(char* buf, std::size_t n) override {
    if (const std::size_t k = view_.read(buf, n)) return k;
    return rest_->read(buf, n);
  }

 private:
  std::string prefix_;
  ViewSource view_;
  std::unique_ptr<ByteSource> rest_;
};

}  // namespace

std::unique_ptr<ByteSource> ReadOnceFolder::openFile(const std::string& path) const {
  if (const auto it = files_.find(path); it != files_.end()) {
    if (const auto* bytes = std::get_if<std::string>(&it->second))
      return std::make_unique<ViewSource>(*bytes);
    if (const auto* e = std::get_if<GameError>(&it->second)) throw *e;
    return inner_.openFile(path);  // too large to keep
  }
  std::unique_ptr<ByteSource> source;
  std::string bytes;
  try {
    source = inner_.openFile(path);
    char buf[1 << 14];
    // Reading stops as soon as the size passes the limit, which can overshoot it by up to one
    // buffer; that is enough to tell a too-large file apart without reading it whole.
    while (bytes.size() <= kMaxKeptBytes) {
      const std::size_t n = source->read(buf, sizeof buf);
      if (n == 0) break;
      bytes.append(buf, n);
    }
  } catch (const GameError& e) {
    files_.emplace(path, e);
    throw;
  }
  if (bytes.size() > kMaxKeptBytes) {
    files_.emplace(path, TooLarge{});
    return std::make_unique<PrefixedSource>(std::move(bytes), std::move(source));
  }
  const auto kept = files_.emplace(path, std::move(bytes)).first;
  return std::make_unique<ViewSource>(std::get<std::string>(kept->second));
}

}  // namespace dv

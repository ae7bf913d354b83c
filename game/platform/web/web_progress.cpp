/*
 * Mirrors the progress file between browser storage and the in-memory program folder as base64
 * text under one storage key. The constructor decodes what storage holds and writes it to the file
 * once; keep() later rereads the file and stores it only when its bytes differ from stored_, the
 * copy last known to be in storage.
 */
#include "web/web_progress.hpp"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "web/web_glue.hpp"

namespace dv {
namespace {

constexpr const char* kStorageKey = "deep-vein/packverify";
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

bool readWhole(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

}  // namespace

std::string encodeBase64(const std::string& bytes) {
  std::string out;
  std::size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    const unsigned v = unsigned(std::uint8_t(bytes[i])) << 16 |
                       unsigned(std::uint8_t(bytes[i + 1])) << 8 | std::uint8_t(bytes[i + 2]);
    for (int s = 18; s >= 0; s -= 6) out += kAlphabet[(v >> s) & 63];
  }
  // A tail of one or two bytes is padded out to four characters: "M" gives "TQ==" and "Ma" gives
  // "TWE=".
  if (i < bytes.size()) {
    unsigned v = unsigned(std::uint8_t(bytes[i])) << 16;
    if (i + 1 < bytes.size()) v |= unsigned(std::uint8_t(bytes[i + 1])) << 8;
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += i + 1 < bytes.size() ? kAlphabet[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

bool decodeBase64(const std::string& text, std::string& bytes) {
  if (text.size() % 4 != 0) return false;
  bytes.clear();
  for (std::size_t i = 0; i < text.size(); i += 4) {
    unsigned v = 0;
    int pad = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      const char c = text[i + k];
      int d = -1;
      // '=' counts only in the last group and only in its third or fourth place; after a pad, any
      // other character leaves d at -1 and fails.
      if (c == '=' && i + 4 == text.size() && k >= 2) {
        ++pad;
        d = 0;
      } else if (pad == 0) {
        for (int j = 0; j < 64; ++j)
          if (kAlphabet[j] == c) d = j;
      }
      if (d < 0) return false;
      v = v << 6 | unsigned(d);
    }
    // Each '=' drops one output byte: one pad keeps two bytes, two pads keep one.
    bytes += char(v >> 16);
    if (pad < 2) bytes += char((v >> 8) & 0xFF);
    if (pad < 1) bytes += char(v & 0xFF);
  }
  return true;
}

WebProgress::WebProgress(std::string file) : file_(std::move(file)) {
  int refused = 0;
  const std::optional<std::string> stored = pageText(dv_storage_read(kStorageKey, &refused));
  refused_ = refused != 0;
  if (!stored) return;
  std::string bytes;
  if (!decodeBase64(*stored, bytes)) {
    std::fprintf(stderr, "DEEP_VEIN: the stored progress is not readable; starting afresh\n");
    return;
  }
  std::ofstream out(file_, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  // stored_ is set only when the file was written, so after a failed write it stays empty and a
  // later keep() stores any non-empty file.
  if (out.flush()) stored_ = bytes;
}

void WebProgress::keep() {
  // write_failed_ stays set, so after one refusal no further writes are tried and the notice is
  // printed once.
  if (refused_ || write_failed_) return;
  std::string bytes;
  if (!readWhole(file_, bytes) || bytes == stored_) return;
  if (!dv_storage_write(kStorageKey, encodeBase64(bytes).c_str())) {
    write_failed_ = true;
    std::fprintf(stderr, "DEEP_VEIN: the browser refused to store the progress\n");
    return;
  }
  stored_ = std::move(bytes);
}

}  // namespace dv

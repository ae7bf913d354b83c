// dv_wav_gen <outdir>   writes the six sound effects as sound101.wav .. sound106.wav
// Exit status 0 on success, 1 on a write failure, 2 on bad arguments.
#include <cstdio>
#include <fstream>
#include <string>

#include "effects.hpp"

int main(int argc, char** argv) {
  if (argc != 2 || argv[1][0] == '-') {
    std::fprintf(stderr, "usage: dv_wav_gen <outdir>\n");
    return 2;
  }
  for (const auto& f : dv::art::effectFormats()) {
    const auto image = dv::art::effectImage(f.id);
    const std::string path = std::string(argv[1]) + "/sound" + std::to_string(f.id) + ".wav";
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(image.data()),
              static_cast<std::streamsize>(image.size()));
    out.close();
    if (!out) {
      std::fprintf(stderr, "dv_wav_gen: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}

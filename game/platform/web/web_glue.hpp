#pragma once
// The functions of web_glue.js, as C sees them. Strings the glue returns are malloc'ed: the
// caller frees them (pageText does).

#include <cstdint>
#include <optional>
#include <string>

extern "C" {
void dv_present_rect(const std::uint8_t* rgba, int width, int height, int x, int y, int w, int h);
void dv_wait(int ms);
void dv_wake();
char* dv_page_parameter(const char* name);
char* dv_page_language();
char* dv_storage_read(const char* key, int* refused);
int dv_storage_write(const char* key, const char* value);
void dv_set_result(const char* text);
void dv_dialog_open(std::uint32_t id, const char* caption, int w, int h);
void dv_dialog_present(std::uint32_t id, const std::uint8_t* rgba, int w, int h);
void dv_dialog_close(std::uint32_t id, int focus_screen);
void dv_page_ready();
}

namespace dv {

// A string the glue returned, freed; nullopt for null.
std::optional<std::string> pageText(char* owned);

// Converts `count` ARGB pixels to the canvas's RGBA bytes.
void argbToRgba(const std::uint32_t* argb, std::uint8_t* rgba, int count);

}  // namespace dv

/*
 * Paints the error dialog from MistakeState alone, so a repaint after any change redraws the whole
 * picture: white fill, a grey body below a two-pixel etched line, the labels, the log and report
 * lines, the blended icon and two buttons. Label texts are stored untranslated and pass through tr
 * at paint time. paintPushButton also draws the notice dialog's button.
 */
#include "report/mistake_layout.hpp"

#include "lang/text.hpp"
#include "platform/pixel_ops.hpp"

namespace dv {
namespace {

struct Label {
  Rect place;
  const char* text;
  bool bold;
};

// The fixed labels, places in client pixels.
constexpr Label kLabels[] = {
    {{22, 15, 385, 41},
     trNoop("Orvelle Глубокая Жила - обнаружена ошибка. Работа программы приостановлена. Прошу "
            "извинения за неудобства."),
     true},
    {{30, 70, 425, 17},
     trNoop("Если работа не закончена, вы можете продолжить выполнение программы."),
     false},
    {{30, 109, 385, 17}, trNoop("Отчет об ошибке подготовлен."), true},
};

// The line about the log, below the fixed labels.
constexpr Rect kLogLabel{30, 125, 417, 33};

// Covers x0 up to but not including x1, so callers pass x1 + 1 to reach an inclusive end.
void hline(Surface& s, int x0, int x1, int y, std::uint32_t c) {
  s.fillRect({x0, y, x1 - x0, 1}, c);
}
void vline(Surface& s, int x, int y0, int y1, std::uint32_t c) {
  s.fillRect({x, y0, 1, y1 - y0}, c);
}

}  // namespace

std::string mistakeLogLine(const MistakeState& state) {
  if (state.log_problem.empty())
    return trf(
        // TRANSLATORS: %1 is the folder of the log, errors.log; the Russian text leaves it out.
        "Запись добавлена в файл ERRORS.LOG. Вы можете отправить автору письмо с этим файлом.",
        {state.log_folder});
  return trf("Запись в файл ERRORS.LOG не добавлена: %1.", {state.log_problem});
}

void paintPushButton(Surface& s, Rect r, const char* caption, bool focused, bool pressed,
                     const Font* font) {
  s.fillRect(r, kButtonFace);
  // x1 and y1 are the last pixels inside; for kContinueButton, x1 is 352 and y1 is 220.
  int x0 = r.x, y0 = r.y, x1 = r.x + r.w - 1, y1 = r.y + r.h - 1;
  if (focused) {
    hline(s, x0, x1 + 1, y0, kText);
    hline(s, x0, x1 + 1, y1, kText);
    vline(s, x0, y0, y1 + 1, kText);
    vline(s, x1, y0, y1 + 1, kText);
    // The bevel is then drawn one pixel inside the black default frame.
    ++x0, ++y0, --x1, --y1;
  }
  if (pressed) {
    hline(s, x0, x1 + 1, y0, kShadow3d);
    hline(s, x0, x1 + 1, y1, kShadow3d);
    vline(s, x0, y0, y1 + 1, kShadow3d);
    vline(s, x1, y0, y1 + 1, kShadow3d);
  } else {
    // Raised look: light top and left edges, dark outer and mid-grey inner bottom and right edges.
    hline(s, x0, x1, y0, kHighlight3d);
    vline(s, x0, y0, y1, kHighlight3d);
    hline(s, x0, x1 + 1, y1, kDarkShadow3d);
    vline(s, x1, y0, y1 + 1, kDarkShadow3d);
    hline(s, x0 + 1, x1, y1 - 1, kShadow3d);
    vline(s, x1 - 1, y0 + 1, y1, kShadow3d);
  }
  if (font) {
    // A pressed caption moves one pixel right and down, together with the sunken frame.
    const int shift = pressed ? 1 : 0;
    const int tw = font->textWidth(caption);
    // Centred: a caption 61 pixels wide on a 105-pixel button starts 22 pixels in.
    const int tx = r.x + (r.w - tw) / 2 + shift;
    const int ty = r.y + (r.h - font->lineHeight()) / 2 + shift;
    font->drawText(s, {tx, ty, tw + 1, font->lineHeight()}, caption, kText, false);
  }
  if (focused) {
    // Dotted focus rectangle, every other pixel.
    const int fx0 = r.x + 4, fy0 = r.y + 4, fx1 = r.x + r.w - 5, fy1 = r.y + r.h - 5;
    // Inset four pixels; on kContinueButton the dots run at x 252, 254 and so on up to 348.
    for (int x = fx0; x <= fx1; x += 2) s.setPixel(x, fy0, kText), s.setPixel(x, fy1, kText);
    for (int y = fy0; y <= fy1; y += 2) s.setPixel(fx0, y, kText), s.setPixel(fx1, y, kText);
  }
}

void paintMistake(Surface& s, const MistakeState& state, const Font* regular, const Font* bold,
                  const Surface* icon) {
  s.fill(kDialogWhite);
  // `pal`: the grey body below the band.
  s.fillRect({0, 56, 473, 177}, kButtonFace);
  // `Line1` and `Line2`: the etched separator.
  hline(s, 0, 472, 56, kShadow3d);
  hline(s, 0, 472, 57, kHighlight3d);
  for (const Label& l : kLabels) {
    if (const Font* f = l.bold ? bold : regular) f->drawText(s, l.place, tr(l.text), kText);
  }
  if (regular) regular->drawText(s, kLogLabel, mistakeLogLine(state), kText);
  if (bold) bold->drawText(s, kRepLabel, state.rep, kText);
  if (icon) {
    // The icon has its own transparency: blend it over the white band.
    for (int y = 0; y < kIconPlace.h && y < icon->height(); ++y) {
      // Bounded by both the place and the icon, so a larger icon is cropped to 32 by 32.
      for (int x = 0; x < kIconPlace.w && x < icon->width(); ++x) {
        const std::uint32_t p = icon->pixel(x, y);
        const std::uint32_t a = p >> 24;
        if (a == 0) continue;
        const std::uint32_t d = s.pixel(kIconPlace.x + x, kIconPlace.y + y);
        std::uint32_t out = 0xFF000000u;
        // Blends each of the three low bytes and keeps the result opaque; with a at 128, a 0
        // source byte over 255 gives 127.
        for (int sh = 0; sh <= 16; sh += 8) {
          const std::uint32_t sc = (p >> sh) & 0xFF, dc = (d >> sh) & 0xFF;
          out |= ((sc * a + dc * (255 - a)) / 255) << sh;
        }
        s.setPixel(kIconPlace.x + x, kIconPlace.y + y, out);
      }
    }
  }
  paintPushButton(s, kContinueButton, tr("Продолжить"), state.focused == 0, state.pressed == 0,
                  regular);
  paintPushButton(s, kEndikButton, tr("Выход"), state.focused == 1, state.pressed == 1, regular);
}

}  // namespace dv

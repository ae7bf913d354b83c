#pragma once
// The dialog `notice`: a message for the user before the game's screen exists (the start-up
// warning), in a small window of its own drawn like the error dialog: the text in the dialog
// face, wrapped to the box, and one "OK" button. Shown modally; Enter, Space, Esc, the close
// box or a click on the button close it.

#include <cstdint>
#include <memory>
#include <string>

#include "lang/text.hpp"
#include "platform/dialog_frame.hpp"
#include "platform/font.hpp"
#include "platform/surface.hpp"
#include "platform/window.hpp"

namespace dv {

inline constexpr int kNoticeWidth = 440;
inline constexpr int kNoticeMargin = 20;
inline constexpr int kNoticeFontPixels = 14;
inline constexpr const char* kNoticeCaption = trNoop("ГЛУБОКАЯ ЖИЛА");

// The client height that shows all of `text` wrapped within the margins, with the button
// below it (a fixed height for text alone without a font).
int noticeHeight(const std::string& text, const Font* font);
// The button's place in a client area `height` pixels high.
Rect noticeButton(int height);
// Paints the client area (kNoticeWidth × height): grey body, the text, the button.
void paintNotice(Surface& s, const std::string& text, const Font* font, bool pressed);

class Notice : public Window {
 public:
  explicit Notice(EventLoop& loop);
  ~Notice() override;

  // The text shown by the next opening.
  void setText(std::string text) { text_ = std::move(text); }
  const std::string& text() const { return text_; }

  // The client area as last painted; null while closed.
  const Surface* picture() const { return picture_.get(); }
  std::uint32_t nativeId() const;

  void keyDown(std::int16_t keyCode, std::int16_t shift) override;
  void mouseDown(int x, int y, int button) override;
  void mouseUp(int x, int y, int button) override;
  void closeRequested() override { close(); }
  void exposed() override;

 protected:
  void createPart() override;
  void destroyPart() override;

 private:
  void repaint();

  std::string text_;
  std::unique_ptr<Font> font_;
  bool font_loaded_ = false;
  bool pressed_ = false;
  std::unique_ptr<Surface> picture_;
  std::unique_ptr<DialogFrame> frame_;
};

}  // namespace dv

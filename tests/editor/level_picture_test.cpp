// RedrawPicture's composition: layers per cell keyed on pure red, codes beyond the sheets,
// and the stretch of the 640x480 surface to the 640x510 view.
#include "level_picture.hpp"

#include <QTest>

#include "editor_fixture.hpp"

namespace dv::test {

class LevelPictureTest : public QObject {
  Q_OBJECT

 private slots:
  void layersAreKeyedOnPureRedOnly();
  void codesBeyondTheSheetsDrawBlackOrNothing();
  void everyRedrawReplacesTheWholePicture();
  void stretchRepeatsRowsEvenly();
  void transparentPixelsBecomeTheKey();
};

// Near-red pixels in the object and character sprites must survive composition, because only exact
// pure red is treated as transparent; each sprite column is 40 wide, so x = 40*2+3 is pixel (3,4)
// of object sprite 2.
void LevelPictureTest::layersAreKeyedOnPureRedOnly() {
  SpriteSheets sheets = testSheets();
  sheets.img_obj.setPixel(40 * 2 + 3, 4, qRgb(254, 0, 0));  // near red is a colour
  sheets.img_chr.setPixel(40 * 1 + 5, 6, qRgb(255, 0, 1));
  LevelPicture picture(sheets);
  TrackGrid grid;
  // Cells are 40x30, so column 5 times 40 gives x 200 and row 3 times 30 gives y 90.
  const int cell = 16 * 3 + 5;  // column 5, row 3: x 200, y 90
  grid.cells_tex[cell] = 2;
  grid.cells_obj[cell] = 2;
  grid.cells_chr[cell] = 1;
  picture.redraw(grid);
  const QImage& scr = picture.scr();
  QCOMPARE(scr.size(), QSize(640, 480));
  QCOMPARE(scr.pixel(200 + 3, 90 + 4), qRgb(254, 0, 0));
  QCOMPARE(scr.pixel(200 + 5, 90 + 6), qRgb(255, 0, 1));
  QCOMPARE(scr.pixel(200 + 10, 90 + 10), texColour(2));  // left half, top: terrain
  QCOMPARE(scr.pixel(200 + 30, 90 + 10), objColour(2));  // right half, top: object
  QCOMPARE(scr.pixel(200 + 30, 90 + 20), chrColour(1));  // bottom: character over both
  QCOMPARE(scr.pixel(200 + 10, 90 + 29), chrColour(1));
  // (199,90) is the last column of cell (4,3) and (240,119) is the bottom-left of cell (6,3), both
  // code 0.
  QCOMPARE(scr.pixel(199, 90), texColour(0));  // the neighbours are untouched
  QCOMPARE(scr.pixel(240, 119), texColour(0));
}

// Terrain codes 7 and 3 fill their whole cell with black, while object code 9 and character code 4
// leave what is below visible.
void LevelPictureTest::codesBeyondTheSheetsDrawBlackOrNothing() {
  LevelPicture picture(testSheets());
  TrackGrid grid;
  grid.cells_tex[0] = 7;
  grid.cells_obj[1] = 9;
  grid.cells_chr[1] = 4;
  grid.cells_tex[2] = 3;
  grid.cells_obj[2] = 1;
  picture.redraw(grid);
  QCOMPARE(picture.scr().pixel(10, 10), qRgb(0, 0, 0));
  QCOMPARE(picture.scr().pixel(39, 29), qRgb(0, 0, 0));
  // Cell 1 spans x 40..79; its bottom half shows terrain 0 because character 4 draws nothing
  // there.
  QCOMPARE(picture.scr().pixel(70, 25), texColour(0));
  QCOMPARE(picture.scr().pixel(85, 5), qRgb(0, 0, 0));
  // Cell 2 shows black terrain on its left but still takes object 1 on the right half.
  QCOMPARE(picture.scr().pixel(115, 5), objColour(1));
}

// Codes cycle modulo 3, 7 and 4 so that every cell is busy; a quiet redraw afterwards must leave
// nothing of them, matching a picture that never saw the busy grid.
void LevelPictureTest::everyRedrawReplacesTheWholePicture() {
  TrackGrid busy;
  for (int i = 0; i < kGridCells; ++i) {
    busy.cells_tex[i] = std::uint8_t(i % 3);
    busy.cells_obj[i] = std::uint8_t(i % 7);
    busy.cells_chr[i] = std::uint8_t(i % 4);
  }
  TrackGrid quiet;
  quiet.cells_tex[100] = 1;
  LevelPicture reused(testSheets());
  reused.redraw(busy);
  reused.redraw(quiet);
  LevelPicture fresh(testSheets());
  fresh.redraw(quiet);
  QCOMPARE(reused.scr(), fresh.scr());
  QCOMPARE(reused.shown(), fresh.shown());
}

void LevelPictureTest::stretchRepeatsRowsEvenly() {
  LevelPicture picture(testSheets());
  TrackGrid grid;
  // Column 0 of each row gets a different terrain, so the row bands can be told apart.
  for (int row = 0; row < 16; ++row) grid.cells_tex[row * 16] = std::uint8_t(row % 3);
  picture.redraw(grid);
  const QImage& scr = picture.scr();
  const QImage& shown = picture.shown();
  QCOMPARE(shown.size(), QSize(640, 510));
  QCOMPARE(shown.format(), QImage::Format_RGB32);
  int previous_source = -1;
  int heights[16] = {};
  // Each view row is matched to the first equal source row at or after the last match; RGB32 rows
  // are 640*4 bytes.
  for (int y = 0; y < 510; ++y) {
    // Find the scr row this view row repeats; rows go down one at a time, never skip back.
    int source = previous_source < 0 ? 0 : previous_source;
    while (source < 480 &&
           std::memcmp(shown.constScanLine(y), scr.constScanLine(source), 640 * 4) != 0) {
      ++source;
    }
    QVERIFY2(source < 480, qPrintable(QStringLiteral("view row %1").arg(y)));
    ++heights[source / 30];
    previous_source = source;
  }
  QCOMPARE(std::memcmp(shown.constScanLine(0), scr.constScanLine(0), 640 * 4), 0);
  QCOMPARE(std::memcmp(shown.constScanLine(509), scr.constScanLine(479), 640 * 4), 0);
  // 510/480 stretches each 30-row band to 31.875 rows, so each band is 31 or 32 rows, and 14 bands
  // of 32 plus 2 of 31 make 510.
  for (int height : heights) QVERIFY(height == 31 || height == 32);
}

// Fully transparent terrain becomes black, while transparent object and character pixels become
// the key colour; opaque pixels keep their colour.
void LevelPictureTest::transparentPixelsBecomeTheKey() {
  QImage tex(120, 30, QImage::Format_ARGB32);
  tex.fill(Qt::transparent);
  QImage overlay(280, 30, QImage::Format_ARGB32);
  overlay.fill(Qt::transparent);
  overlay.setPixel(40 + 1, 1, qRgba(0, 255, 0, 255));
  // The character sheet is the first 160 columns of the object overlay, so it shares its
  // transparency.
  const SpriteSheets sheets = prepareSheets(tex, overlay, overlay.copy(0, 0, 160, 30));
  QVERIFY(!sheets.isNull());
  QCOMPARE(sheets.img_tex.pixel(5, 5), qRgb(0, 0, 0));
  QCOMPARE(sheets.img_obj.pixel(5, 5), LevelPicture::kKeyColour);
  QCOMPARE(sheets.img_obj.pixel(41, 1), qRgb(0, 255, 0));
  QCOMPARE(sheets.img_chr.pixel(100, 20), LevelPicture::kKeyColour);
  // A null object image makes the whole set null.
  QVERIFY(prepareSheets(tex, QImage(), overlay).isNull());
}

}  // namespace dv::test

QTEST_MAIN(dv::test::LevelPictureTest)
#include "level_picture_test.moc"

// The pictures compiled into the editor from assets/ have the sizes and the red key the
// window relies on.
#include <QTest>

#include "editor_resources.hpp"

namespace dv::test {

namespace {

// Whether the 40x30 cell `code` of `sheet` holds any pixel that is not the key colour.
bool cellShowsSomething(const QImage& sheet, int code) {
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 40; ++x) {
      if (sheet.pixel(40 * code + x, y) != LevelPicture::kKeyColour) return true;
    }
  }
  return false;
}

}  // namespace

class EmbeddedPicturesTest : public QObject {
  Q_OBJECT

 private slots:
  void sheetsHaveTheirSizesAndKey();
  void buttonsAndIconAreThere();
};

void EmbeddedPicturesTest::sheetsHaveTheirSizesAndKey() {
  const EditorPictures pictures = embeddedPictures();
  QVERIFY(!pictures.sheets.isNull());
  QCOMPARE(pictures.sheets.img_tex.size(), QSize(120, 30));
  QCOMPARE(pictures.sheets.img_obj.size(), QSize(280, 30));
  QCOMPARE(pictures.sheets.img_chr.size(), QSize(160, 30));
  QVERIFY(!cellShowsSomething(pictures.sheets.img_obj, 0));
  QVERIFY(!cellShowsSomething(pictures.sheets.img_chr, 0));
  for (int code = 1; code < 7; ++code) QVERIFY(cellShowsSomething(pictures.sheets.img_obj, code));
  for (int code = 1; code < 4; ++code) QVERIFY(cellShowsSomething(pictures.sheets.img_chr, code));
  // The characters stand on a transparent background: their corners are the key.
  for (int code = 1; code < 4; ++code) {
    QCOMPARE(pictures.sheets.img_chr.pixel(40 * code, 0), LevelPicture::kKeyColour);
  }
}

void EmbeddedPicturesTest::buttonsAndIconAreThere() {
  const EditorPictures pictures = embeddedPictures();
  for (const QIcon& button : {pictures.open, pictures.save, pictures.new_level}) {
    QVERIFY(!button.isNull());
    QCOMPARE(button.availableSizes(), QList<QSize>{QSize(16, 16)});
  }
  const QList<QSize> sizes = pictures.program.availableSizes();
  for (int side : {16, 32, 48}) QVERIFY(sizes.contains(QSize(side, side)));
}

}  // namespace dv::test

QTEST_MAIN(dv::test::EmbeddedPicturesTest)
#include "embedded_pictures_test.moc"

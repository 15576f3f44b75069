// The offer grid over a catalogue of a million products: the view asks only for the rows it
// paints, so showing and scrolling read a handful of records; sizing, sorting and the keys.
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>

#include <filesystem>
#include <memory>

#include "core/catalogue/catalogue_layout.h"
#include "core/catalogue/index_builder.h"
#include "core/catalogue/offer_grid_layout.h"
#include "core/product/product_lookups.h"
#include "gui_test_main.h"
#include "support/catalogue_fixture.h"
#include "support/temp_dir.h"
#include "ui/catalogue/catalogue_page.h"
#include "ui/catalogue/offer_table_model.h"

using namespace zunar;

class OfferGridTest : public QObject {
  Q_OBJECT

  static constexpr std::size_t kProducts = 1000000;
  std::unique_ptr<testing::TempDir> dir;
  std::unique_ptr<catalogue::DbfTable> table;
  std::unique_ptr<catalogue::MdxFile> index;
  std::unique_ptr<catalogue::OfferRowModel> offer;
  product::TNoLookups lookups;
  ui::TOrderingContext context;

 private slots:
  void initTestCase() {
    dir = std::make_unique<testing::TempDir>();
    testing::BuildTestCatalogue(dir->path(), kProducts, "grid-key");
    const auto path = std::filesystem::path(dir->path()) / catalogue::kOfferTable;
    table = std::make_unique<catalogue::DbfTable>(path, "grid-key");
    index = std::make_unique<catalogue::MdxFile>(catalogue::IndexPathOf(path), false);
    offer = std::make_unique<catalogue::OfferRowModel>(*table, *index);
    context.offer = offer.get();
    context.lookups = &lookups;
  }

  void aMillionRowsScrollReadingOnlyVisibleRows() {
    ui::TCataloguePage page(context);
    page.resize(1100, 600);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QTableView* grid = page.KATALOG_OFERTA_GRID;
    QCOMPARE(page.offerModel()->rowCount(), int(kProducts));
    QCOMPARE(grid->verticalHeader()->defaultSectionSize(), catalogue::kOfferRowHeight);

    const std::uint64_t afterShow = offer->RecordReads();
    QVERIFY2(afterShow < 200, qPrintable(QString::number(afterShow)));
    // Jump to the end, page through the middle and come back: a few screens of rows are read.
    grid->scrollToBottom();
    QApplication::processEvents();
    for (int i = 0; i < 20; ++i) {
      grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum() / 20 * i);
      QApplication::processEvents();
    }
    grid->scrollToTop();
    QApplication::processEvents();
    const std::uint64_t reads = offer->RecordReads() - afterShow;
    QVERIFY2(reads < 22 * 60, qPrintable(QString::number(reads)));
    QVERIFY(grid->grab().width() > 0);
  }

  void columnsSortAndKeys() {
    ui::TCataloguePage page(context);
    page.resize(1100, 600);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QTableView* grid = page.KATALOG_OFERTA_GRID;
    // The widths of the layout, or more where a title needs it.
    QHeaderView* header = grid->horizontalHeader();
    QCOMPARE(grid->columnWidth(0), std::max(140, header->sectionSizeHint(0)));
    QCOMPARE(grid->columnWidth(2), std::max(60, header->sectionSizeHint(2)));
    QCOMPARE(grid->columnWidth(3), std::max(60, header->sectionSizeHint(3)));
    for (int c = 0; c < 4; ++c) QVERIFY(header->sectionSize(c) >= header->sectionSizeHint(c));
    QCOMPARE(grid->columnWidth(1),
             catalogue::NameColumnWidth(grid->width(), grid->columnWidth(0) + grid->columnWidth(2) + grid->columnWidth(3)));
    QCOMPARE(page.offerModel()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("NETTO"));

    // F7 switches to the name order and back; the selector follows.
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_F7);
    QCOMPARE(QString::fromStdString(offer->ActiveTag()), QStringLiteral("NAZWA"));
    QCOMPARE(page.SORT_TYPE->currentIndex(), 1);
    QTest::keyClick(grid, Qt::Key_F7);
    QCOMPARE(QString::fromStdString(offer->ActiveTag()), QStringLiteral("SYMBOL"));
    QCOMPARE(page.SORT_TYPE->currentIndex(), 0);

    // A typed character goes to the box; a refused one (Ń) is dropped; Backspace in the grid
    // shortens the box; the last Backspace returns to the first row.
    const QString symbol = QString::fromStdString(offer->Row(kProducts / 2)->SYMBOLUTF);
    QTest::keyClicks(grid, symbol.left(3));
    QCOMPARE(page.Search_Inline_Edit->text(), symbol.left(3).toUpper());
    QVERIFY(page.currentRowNumber() > 0);
    page.Search_Inline_Edit->clear();
    grid->setFocus();
    QKeyEvent refused(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("Ń"));
    QApplication::sendEvent(grid, &refused);
    QVERIFY(page.Search_Inline_Edit->text().isEmpty());
    QTest::keyClicks(grid, symbol.left(2));
    QTest::keyClick(grid, Qt::Key_Backspace);
    QCOMPARE(page.Search_Inline_Edit->text(), symbol.left(1).toUpper());
    QTest::keyClick(grid, Qt::Key_Backspace);
    QVERIFY(page.Search_Inline_Edit->text().isEmpty());
    QCOMPARE(page.currentRowNumber(), 0);

    // Esc in the box: empty box, first row, focus on the grid.
    QTest::keyClicks(grid, symbol.left(3));
    QVERIFY(page.currentRowNumber() > 0);
    QTest::keyClick(page.Search_Inline_Edit, Qt::Key_Escape);
    QVERIFY(page.Search_Inline_Edit->text().isEmpty());
    QCOMPARE(page.currentRowNumber(), 0);
  }
};

ZUNAR_GUI_TEST_MAIN(OfferGridTest)
#include "ordering_offer_grid_test.moc"

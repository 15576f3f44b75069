#include "core/catalogue/offer_row_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>

#include "core/catalogue/catalogue_layout.h"
#include "core/catalogue/index_builder.h"
#include "support/temp_dir.h"
#include "unit/offer/offer_test_catalogue.h"

namespace zunar::catalogue {
namespace {

using testing::TestProduct;

// A real offer table on disk, opened as the client opens it.
class OfferTableFixture : public ::testing::Test {
 protected:
  void Open(const std::vector<TestProduct>& products) {
    testing::WriteOfferTable(dir_.path(), products);
    OpenFiles();
  }

  // Opens what is on disk.
  void OpenFiles() {
    const std::filesystem::path path = std::filesystem::path(dir_.path()) / kOfferTable;
    table_ = std::make_unique<DbfTable>(path, testing::kTestTableKey);
    index_ = std::make_unique<MdxFile>(IndexPathOf(path), false);
    model_ = std::make_unique<OfferRowModel>(*table_, *index_, 8);
  }

  // Overwrites one byte of the offer's index file, at `offset` of the header page of `tag`.
  void DamageTagHeader(const std::string& tag, std::uint32_t offset, char byte) {
    const std::filesystem::path path = IndexPathOf(std::filesystem::path(dir_.path()) / kOfferTable);
    std::uint32_t page = 0;
    {
      const MdxFile index(path, false);
      page = index.Tags()[static_cast<std::size_t>(index.FindTag(tag))].headerPage;
    }
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    file.seekp(static_cast<std::streamoff>(page) * MdxFile::kPageSize + offset);
    file.put(byte);
  }

  std::vector<std::string> Symbols() {
    std::vector<std::string> out;
    for (std::uint64_t n = 0; n < model_->RowCount(); ++n) out.push_back(model_->Row(n)->SYMBOLUTF);
    return out;
  }

  testing::TempDir dir_;
  std::unique_ptr<DbfTable> table_;
  std::unique_ptr<MdxFile> index_;
  std::unique_ptr<OfferRowModel> model_;
};

std::vector<TestProduct> FewProducts() {
  return {
      {"000003", "CC-300", "ŻARÓWKA H7", 12.5, 23},
      {"000001", "AA-100", "AMORTYZATOR PRZÓD", 100, 23},
      {"000002", "BB-200", "ŁOŻYSKO KOŁA", 75, 0},
      {"000004", "AA-101", "CZUJNIK ABS", 10.25, 8},
  };
}

TEST_F(OfferTableFixture, RowsFollowTheActiveTagAndSwitchWithIt) {
  Open(FewProducts());
  EXPECT_EQ(model_->ActiveTag(), "SYMBOL");
  ASSERT_EQ(model_->RowCount(), 4u);
  EXPECT_EQ(Symbols(), (std::vector<std::string>{"AA-100", "AA-101", "BB-200", "CC-300"}));

  ASSERT_TRUE(model_->SetActiveTag("nazwa"));
  EXPECT_EQ(model_->ActiveTag(), "NAZWA");
  // Byte order of the code page: A < C < Ł (0xA3) < Ż (0xAF).
  EXPECT_EQ(Symbols(), (std::vector<std::string>{"AA-100", "AA-101", "BB-200", "CC-300"}));
  EXPECT_EQ(model_->Row(2)->NAZWAUTF, "ŁOŻYSKO KOŁA");
  EXPECT_EQ(model_->Row(3)->NAZWAUTF, "ŻARÓWKA H7");

  EXPECT_FALSE(model_->SetActiveTag("NO_SUCH_TAG"));
  EXPECT_EQ(model_->ActiveTag(), "NAZWA");
  ASSERT_TRUE(model_->SetActiveTag(""));
  EXPECT_EQ(Symbols(), (std::vector<std::string>{"CC-300", "AA-100", "BB-200", "AA-101"}));
}

TEST_F(OfferTableFixture, ComputedFields) {
  Open(FewProducts());
  struct Case {
    std::uint64_t row;
    std::string numer;
    double netto, brutto;
  };
  const Case cases[] = {
      {0, "000001", 100, 123},
      {1, "000004", 10.25, 11.07},
      {2, "000002", 75, 75},          // VAT 0: gross equals net
      {3, "000003", 12.5, 15.375},
  };
  for (const Case& c : cases) {
    const auto row = model_->Row(c.row);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->NUMER, c.numer);
    EXPECT_DOUBLE_EQ(row->k_netto, c.netto) << c.numer;
    EXPECT_NEAR(row->k_brutto, c.brutto, 1e-9) << c.numer;
  }
  const auto row = model_->Row(2);
  EXPECT_EQ(row->NAZWA, Toansi("ŁOŻYSKO KOŁA"));  // stored single-byte, converted on reading
  EXPECT_EQ(row->JM, "szt");
  EXPECT_EQ(model_->Row(4), nullptr);
}

TEST(CatalogueGross, VatBelowOneKeepsTheNetPrice) {
  EXPECT_EQ(CatalogueGross(50, 0), 50);
  EXPECT_EQ(CatalogueGross(50, 0.5), 50);
  EXPECT_DOUBLE_EQ(CatalogueGross(50, 23), 61.5);
}

// The table pads a number with blanks; other windows hand it over with or without them.
TEST(SameNumer, TrailingBlanksDoNotCount) {
  struct Case {
    const char* a;
    const char* b;
    bool same;
  } cases[] = {
      {"A100", "A100", true},   {"A100", "A100   ", true}, {"A100  ", "A100", true},
      {"A100", " A100", false}, {"A100", "A1000", false},  {"", "   ", true},
      {"A100", "A101", false},
  };
  for (const Case& c : cases) EXPECT_EQ(SameNumer(c.a, c.b), c.same) << '"' << c.a << "\" vs \"" << c.b << '"';
}

TEST_F(OfferTableFixture, RepaintingCachedRowsReadsNothingAgain) {
  std::vector<TestProduct> products;
  for (int i = 0; i < 40; ++i) products.push_back({"N" + std::to_string(10000 + i), "S" + std::to_string(1000 - i), "X", 1});
  Open(products);
  for (std::uint64_t n = 0; n < 8; ++n) model_->Row(n);
  const auto reads = model_->RecordReads();
  for (int pass = 0; pass < 3; ++pass) {
    for (std::uint64_t n = 0; n < 8; ++n) model_->Row(n);
  }
  EXPECT_EQ(model_->RecordReads(), reads);
  model_->Row(20);  // beyond the cache of 8: one more read, the oldest row goes
  EXPECT_EQ(model_->RecordReads(), reads + 1);
  model_->Row(1);
  EXPECT_EQ(model_->RecordReads(), reads + 1);
  model_->Row(0);
  EXPECT_EQ(model_->RecordReads(), reads + 2);
}

TEST_F(OfferTableFixture, RandomAccessAgreesWithSequentialOrderOnAManyBlockIndex) {
  std::vector<TestProduct> products;
  for (int i = 0; i < 3000; ++i) {
    const int k = (i * 7919) % 3000;  // a scrambled record order
    char symbol[16];
    std::snprintf(symbol, sizeof symbol, "SYM%05d", k);
    char numer[8];
    std::snprintf(numer, sizeof numer, "%06d", i);
    products.push_back({numer, symbol, "NAME " + std::to_string(k), 1});
  }
  Open(products);
  ASSERT_EQ(model_->RowCount(), 3000u);
  for (std::uint64_t n : {2999u, 0u, 1500u, 1501u, 1502u, 37u, 2998u}) {
    char expected[16];
    std::snprintf(expected, sizeof expected, "SYM%05d", static_cast<int>(n));
    EXPECT_EQ(model_->Row(n)->SYMBOLUTF, expected) << n;
  }
  const auto hit = model_->FindNumer("000010");
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->record->NUMER, "000010");
  EXPECT_EQ(model_->Row(hit->row)->NUMER, "000010");
  EXPECT_FALSE(model_->FindNumer("999999"));
  ASSERT_TRUE(model_->RecordOfNumer("002999"));
  EXPECT_EQ(model_->RecordOfNumer("002999")->NUMER, "002999");
  EXPECT_FALSE(model_->RecordOfNumer("99"));
  EXPECT_FALSE(model_->RecordOfNumer(""));
  EXPECT_FALSE(model_->RowOfRecno(0));
  EXPECT_FALSE(model_->RowOfRecno(3001));
}

TEST_F(OfferTableFixture, EqualKeysFindTheirOwnRecord) {
  Open({{"000001", "SAME", "B"}, {"000002", "SAME", "A"}, {"000003", "AAA", "C"}});
  for (std::uint32_t recno = 1; recno <= 3; ++recno) {
    const auto row = model_->RowOfRecno(recno);
    ASSERT_TRUE(row) << recno;
    EXPECT_EQ(model_->Row(*row)->recno, recno);
  }
}

TEST_F(OfferTableFixture, ANumberIsFoundExactlyOrNotAtAll) {
  Open({{"000120", "B", "B"}, {"000123", "A", "A"}, {"000130", "C", "C"}});
  struct Case {
    const char* numer;
    const char* found;  // nullptr: no product
  };
  const Case cases[] = {{"000123", "000123"}, {"000123  ", "000123"}, {"0001234", nullptr}, {"000124", nullptr},
                        {"00012", nullptr},     {"", nullptr},          {"   ", nullptr}};
  for (const Case& c : cases) {
    const auto hit = model_->FindNumer(c.numer);
    if (c.found == nullptr) {
      EXPECT_FALSE(hit) << '"' << c.numer << '"';
      EXPECT_FALSE(model_->RecordOfNumer(c.numer)) << '"' << c.numer << '"';
    } else {
      ASSERT_TRUE(hit) << c.numer;
      EXPECT_EQ(hit->record->NUMER, c.found);
    }
  }
}

TEST_F(OfferTableFixture, AnEmptyTableHasNoRows) {
  Open({});
  EXPECT_EQ(model_->RowCount(), 0u);
  EXPECT_EQ(model_->Row(0), nullptr);
  EXPECT_FALSE(model_->SeekAtLeast("A"));
}

// The grid calls the model from window handlers, which must not see an exception: an index
// damaged after the installation checked it reads as products that are not there, and an
// unreadable tag is refused like an unknown one.
TEST_F(OfferTableFixture, ADamagedIndexNeverThrowsOutOfTheModel) {
  testing::WriteOfferTable(dir_.path(), FewProducts());
  for (const char* tag : {"NAZWA", "NUMER"}) DamageTagHeader(tag, 9, 'y');  // a key type no reader knows
  OpenFiles();
  ASSERT_EQ(model_->ActiveTag(), "SYMBOL");
  EXPECT_FALSE(model_->SetActiveTag("NAZWA"));
  EXPECT_EQ(model_->ActiveTag(), "SYMBOL");
  EXPECT_EQ(Symbols(), (std::vector<std::string>{"AA-100", "AA-101", "BB-200", "CC-300"}));
  EXPECT_EQ(model_->RecordOfNumer("000002"), nullptr);
  EXPECT_FALSE(model_->FindNumer("000002"));
  EXPECT_EQ(model_->RowOfRecno(3), 2u);  // BB-200: the SYMBOL order still answers
}

}  // namespace
}  // namespace zunar::catalogue

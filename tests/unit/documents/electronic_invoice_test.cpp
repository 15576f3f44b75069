#include "core/documents/electronic_invoice.h"

#include <gtest/gtest.h>

namespace zunar::documents {
namespace {

TEST(ElectronicInvoice, NamesAndAddress) {
  struct Case {
    const char *numer, *mg, *data, *file, *path;
  };
  const Case cases[] = {
      {"FV/123/2014", "01", "2014-01-15", "fv123_01_20140115.pdf", "/elfv/20140115/fv123_01_20140115.pdf"},
      // A blank is "%20" in the address and stays a blank in the file name.
      {"FV/12 3/2014", "A1", "2014-01-15", "fv12 3_a1_20140115.pdf", "/elfv/20140115/fv12%203_a1_20140115.pdf"},
      // No "/": the whole number is the kind, there is no number part.
      {"FV123", "01", "2014-01-15", "fv123_01_20140115.pdf", "/elfv/20140115/fv123_01_20140115.pdf"},
      // Hostile numbers and warehouses stay one file in the folder and one path segment.
      {"..\\../..", "01", "2014-01-15", ".._...._01_20140115.pdf", "/elfv/20140115/..%5C...._01_20140115.pdf"},
      {"FV/1/2014", "../../x", "2014-01-15", "fv1_.._.._x_20140115.pdf", "/elfv/20140115/fv1_..%2F..%2Fx_20140115.pdf"},
      {"FV/\n1/2014", "0\x01", "2014-01-15", "fv_1_0__20140115.pdf", "/elfv/20140115/fv%0A1_0%01_20140115.pdf"},
  };
  for (const Case& c : cases) {
    const TElfvNames names = ElfvNames(c.numer, c.mg, c.data);
    EXPECT_EQ(names.fileName, c.file) << c.numer;
    EXPECT_EQ(names.path, c.path) << c.numer;
    EXPECT_EQ(names.fileName.find('/'), std::string::npos);
  }
  const TElfvNames fv = ElfvNames("FV/123/2014", "01", "2014-01-15");
  EXPECT_EQ(fv.kind, "fv");
  EXPECT_EQ(fv.number, "123");
  EXPECT_EQ(fv.datePart, "20140115");
}

}  // namespace
}  // namespace zunar::documents

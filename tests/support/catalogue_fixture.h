// Small catalogues for the catalogue tests, written by our own writer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/catalogue/dbf_table.h"
#include "core/catalogue/source_data.h"

namespace zunar::testing {

// Generates `products` products with `seed` and builds the catalogue into `dbdir` with `key`.
catalogue::CatalogueSource BuildTestCatalogue(const std::string& dbdir, std::size_t products, const std::string& key,
                                              std::uint64_t seed = 7);

// Creates a table of one text field NAZWA (width `width`) holding `values` in record order.
void WriteTextTable(const std::string& path, const std::vector<std::string>& values, int width,
                    const std::string& key = "");

// Path of a program built next to the tests (ZUNAR_BIN_DIR), "" when it is not there.
std::string BinaryPath(const std::string& name);

// Runs a shell command; returns its exit code and fills `output` with standard output.
int RunCommand(const std::string& command, std::string* output = nullptr);

}  // namespace zunar::testing

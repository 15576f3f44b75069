// The inline search of the offer list: the user types the beginning of a symbol or a name and the
// grid jumps to the first product that begins with it.
//
// Every change of the search box's text runs RunInlineSearch. The window sets the information
// panel's delay to 1200 ms first (see core/product/panel_timer.h), freezes the grid while the
// search runs, writes the result's log lines to run.log and then:
//   kReset       moves the grid to its first row, box colour white;
//   kFound       moves the grid's cursor to `row` (which starts the panel refresh);
//   kNotFound    flashes the marker's border red for 20 ms and sets the box to `text` (the last
//                character removed), caret at the end; the grid's cursor does not move;
//   kNotSearched does nothing (the active order is neither "SYMBOL" nor "NAZWA").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalogue/offer_row_model.h"

namespace zunar::catalogue {

// A character typed into the grid that goes to the search box: a blank, + , - . /, a digit, a
// letter A-Z or a-z, a backslash, an underscore, or one of ĄĆĘŁÓŚŹŻąćęłóśźż (not Ń, ń).
bool IsInlineSearchCharacter(char32_t c);

// The text upper-cased as the box shows it (Latin letters with their accents, Polish and Czech
// included).
std::string InlineSearchUpper(std::string_view utf8);

// The text without its last character (a whole UTF-8 sequence); "" stays "".
std::string DropLastCharacter(std::string_view utf8);

struct InlineSearchResult {
  enum class Kind { kReset, kFound, kNotFound, kNotSearched };
  Kind kind = Kind::kNotSearched;
  std::uint64_t row = 0;          // kFound: the row to move to; kReset: 0
  std::string text;               // the box's text afterwards
  std::vector<std::string> log;   // lines for run.log, in order
};

// Runs the search for the box's `text` (UTF-8, as the box holds it) over the model's active order.
// "SYMBOL": the look-up positions on the first key greater than or equal to Toansi(text); the
// product is a match when its first characters, as many as `text` has once trailing blanks are
// cut, equal that text upper-cased (accented letters too). "NAZWA": the first product in the name
// order whose name begins with the text (trailing blanks cut) in any case of its letters, Polish
// and Czech ones included, so mixed-case and upper-case names are both reached.
InlineSearchResult RunInlineSearch(OfferRowModel& model, std::string_view text);

// What a move of the offer cursor does (after every scroll of BAZA_OFERTA or the look-up cursor,
// a jump of the inline search included), in this order.
struct OfferCursorMoveEffects {
  bool stopPanelTimer = true;
  bool showFilterButton = false;   // only while the open table is temp.baz
  bool disablePanelButtons = true; // photo, description, replacements, TecDoc, vehicle links,
                                   // complaint; the panel refresh enables them again
  bool clearSearchBox = false;     // without running the search
  bool emptyZamOut = true;         // BAZA_ZAM_OUT, when it is open
  bool redrawEmptyPanel = true;    // on a worker, processing window messages until it is done
  bool restartPanelTimer = true;
};

OfferCursorMoveEffects OnOfferCursorMoved(bool filterTableOpen, bool searchBoxHasText, bool searchBoxHasFocus);

}  // namespace zunar::catalogue

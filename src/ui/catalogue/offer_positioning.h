// Handing a product chosen in another window to the offer: the search, the trees, the
// replacements, the TecDoc windows, the item window and the tyres all go through the functions
// here, so that none of them lands on a neighbour or orders with another product's answer.
#pragma once

#include <string>

#include "core/vehicles/group_tree_page.h"

class QWidget;

namespace zunar::app {
class TMainForm;
}

namespace zunar::ui {

class TCataloguePage;

// How long a hand-over waits for the information panel's "/DOS2/" answer.
inline constexpr int kOfferAnswerWaitMs = 20000;

// The catalogue page of the session the main window has open (nullptr before the catalogue).
TCataloguePage* CataloguePageOf(app::TMainForm& form);

// Puts the offer grid's cursor on the product with exactly this NUMER, keeping the grid's order.
// A group filter is switched off first: the grid shows noferta.dbf again (the filter's files stay
// until the next filter). False, with the cursor where it was, when the offer lacks the number
// or no catalogue is open.
bool PositionOfferOn(app::TMainForm& form, const std::string& numer);

// What a hand-over that waits for the panel came to.
struct TOfferHandOver {
  enum Outcome {
    kReady,       // the cursor stands on the product and the panel holds its answer
    kNotInOffer,  // nothing moved
    kNoAnswer,    // the cursor stands on it, but no answer for it came in time ("Zamów" stays off)
  };
  Outcome outcome = kNotInOffer;
  explicit operator bool() const { return outcome == kReady; }
};

// PositionOfferOn, then the panel refreshes for the product; returns once it holds that
// product's "/DOS2/" answer or after `timeoutMs`. Meanwhile `caller` (when given) is disabled and
// the user's input to the program is held back (only the wait window takes keys), so no other
// action starts and the cursor cannot move away. A cursor that already stands on the product with
// its answer returns at once.
TOfferHandOver PositionOfferAndWait(app::TMainForm& form, const std::string& numer, QWidget* caller = nullptr,
                                    int timeoutMs = kOfferAnswerWaitMs);

// For an action that orders: true when ready; otherwise tells the user why nothing is ordered.
bool ReadyToOrder(const TOfferHandOver& handOver);

// Finds products of the session's offer (noferta.dbf, whatever the grid shows) by NUMER; nothing
// without a catalogue.
vehicles::OfferLookup SessionOfferLookup(app::TMainForm& form);

// Gives the keyboard focus to the offer grid.
void FocusOfferGrid(app::TMainForm& form);

}  // namespace zunar::ui

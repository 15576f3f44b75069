// Handing a product chosen in another window to the offer: the search, the trees, the
// replacements, the TecDoc windows, the item window and the tyres all go through the functions
// here, so that none of them lands on a neighbour or orders with another product's answer.
#pragma once

#include <string>

#include "core/vehicles/group_tree_page.h"

class QWidget;

namespace zunar::ui {

class TCataloguePage;

// Puts the offer grid's cursor on the product with exactly this NUMER, keeping the grid's order.
// A group filter is switched off first: the grid shows noferta.dbf again (the filter's files stay
// until the next filter). False, with the cursor where it was, when the offer lacks the number
// or no catalogue is open (`page` empty).
bool PositionOfferOn(TCataloguePage* page, const std::string& numer);

// PositionOfferOn for "Wybierz" of a window: tells the user when the offer lacks the product.
bool SelectInOffer(TCataloguePage* page, const std::string& numer);

// What a hand-over that waits for the panel came to.
struct TOfferHandOver {
  enum Outcome {
    kReady,       // the cursor stands on the product and the panel holds its answer
    kNotInOffer,  // nothing moved
    kNoAnswer,    // the cursor stands on it, but the server gave no answer for it ("Zamów" stays off)
    kStopped,     // the user ended the wait with Esc; no answer is kept
  };
  Outcome outcome = kNotInOffer;
  explicit operator bool() const { return outcome == kReady; }
};

// PositionOfferOn, then one panel refresh for the product, under the wait window over `caller`
// (empty: the main window): returns when the refresh has finished, with the product's "/DOS2/"
// answer or the request's failure, or when the user pressed Esc. Meanwhile no other action of
// any window starts. A cursor that already stands on the product with its answer returns at once.
TOfferHandOver PositionOfferAndWait(TCataloguePage* page, const std::string& numer, QWidget* caller = nullptr);

// For an action that orders: true when ready; otherwise tells the user why nothing is ordered.
bool ReadyToOrder(const TOfferHandOver& handOver);

// Finds products of the session's offer (noferta.dbf, whatever the grid shows) by NUMER; nothing
// without a catalogue or once the page has gone.
vehicles::OfferLookup SessionOfferLookup(TCataloguePage* page);

// Gives the keyboard focus to the offer grid.
void FocusOfferGrid(TCataloguePage* page);

}  // namespace zunar::ui

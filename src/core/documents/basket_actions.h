// The actions of the basket view (`HtmlViewer2FormSubmit`): "POZ_DEL", "DO_WSTAWOK", "DO_NFO",
// "DO_DEL" and "DO_OPIS", tested in this order, with their questions, server calls and the wait
// protocol. The window supplies what it shows (TBasketHost) and the server calls (TBasketCalls);
// HandleBasketAction runs the steps.
//
// The wait protocol: remember the focused control, show the wait window, disable the main window;
// after the call re-enable and raise the main window, hide the wait window, give the focus back to
// the remembered control when it is visible, and load the basket again.
#pragma once

#include <optional>
#include <string>

#include "core/views/html_page.h"
#include "core/views/view_action.h"

namespace zunar::documents {

enum class TBasketCommand { kPozDel, kDoWstawOk, kDoNfo, kDoDel, kDoOpis };

struct TBasketAction {
  TBasketCommand command = TBasketCommand::kDoDel;
  std::string unidok;     // every command: the document key (p1)
  std::string unitow;     // POZ_DEL: product key (p2)
  std::string ilosc;      // POZ_DEL: quantity as sent (p3)
  std::string typdok;     // POZ_DEL: position kind as sent, blanks kept (p4)
  std::string komentarz;  // DO_OPIS: comment (p2)
  std::string opis;       // DO_OPIS: description (p3)
};

// The basket command of an action text; nullopt for a text without "ACT:" or another command.
std::optional<TBasketAction> ParseBasketAction(const std::string& text);

struct TDescriptionEdit {
  std::string komentarz;  // at most kCommentMaxLength characters
  std::string opis;       // at most kDescriptionMaxLength characters
};

// What the main window shows and does around an action.
class TBasketHost {
 public:
  virtual ~TBasketHost() = default;
  // The yes/no message box; true for yes.
  virtual bool Question(const std::string& title, const std::string& text) = 0;
  // The message box with one OK button.
  virtual void Information(const std::string& title, const std::string& text) = 0;
  virtual void RememberFocus() = 0;
  virtual void RestoreFocus() = 0;  // only when the remembered control is visible
  virtual void ShowWaitWindow() = 0;
  virtual void HideWaitWindow() = 0;
  virtual void DisableMainWindow() = 0;
  virtual void EnableAndRaiseMainWindow() = 0;
  // `WczytajBASKET`.
  virtual void LoadBasket() = 0;
  // The availability window, modal, with the page (nullptr: the call showed nothing); true when
  // the user chose "Realizuj".
  virtual bool ShowAvailability(const views::THTmlPage* page) = 0;
  // The comment and description editor; nullopt unless the user saved.
  virtual std::optional<TDescriptionEdit> EditDescription(const std::string& caption, const std::string& komentarz,
                                                          const std::string& opis) = 0;
};

// The server calls of the actions (each waits for its call, processing window events).
class TBasketCalls {
 public:
  virtual ~TBasketCalls() = default;
  virtual int delpoz(const std::string& unidok, const std::string& unitow, const std::string& ilosc,
                     const std::string& typdok) = 0;
  virtual void delrez(const std::string& unidok) = 0;
  virtual void wstawok(const std::string& unidok) = 0;
  virtual void opisrez(const std::string& unidok, const std::string& opis, const std::string& komentarz) = 0;
  // The availability page, nullopt when the call failed.
  virtual std::optional<views::THTmlPage> nfo(const std::string& unidok) = 0;
};

// Writes the action text to the debug window and runs its command; other texts do nothing more.
// Returns whether a basket command ran.
bool HandleBasketAction(const std::string& text, TBasketHost& host, TBasketCalls& calls);

}  // namespace zunar::documents

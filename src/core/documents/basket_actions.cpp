#include "core/documents/basket_actions.h"

#include <functional>

#include "core/app/debug_log.h"
#include "core/documents/basket_text.h"
#include "platform/translate.h"

namespace zunar::documents {
namespace {

std::string Pytanie() { return platform::translate("TMainForm", " Pytanie "); }

void UnderWaitProtocol(TBasketHost& host, const std::function<void()>& call) {
  host.RememberFocus();
  host.ShowWaitWindow();
  host.DisableMainWindow();
  call();
  host.EnableAndRaiseMainWindow();
  host.HideWaitWindow();
  host.RestoreFocus();
  host.LoadBasket();
}

}  // namespace

std::optional<TBasketAction> ParseBasketAction(const std::string& text) {
  const auto action = views::ParseAction(text);
  if (!action) return std::nullopt;
  TBasketAction a;
  const std::string& c = action->command;
  if (c == "POZ_DEL") {
    a.command = TBasketCommand::kPozDel;
    a.unitow = action->Param(1);
    a.ilosc = action->Param(2);
    a.typdok = action->Param(3);
  } else if (c == "DO_WSTAWOK") {
    a.command = TBasketCommand::kDoWstawOk;
  } else if (c == "DO_NFO") {
    a.command = TBasketCommand::kDoNfo;
  } else if (c == "DO_DEL") {
    a.command = TBasketCommand::kDoDel;
  } else if (c == "DO_OPIS") {
    a.command = TBasketCommand::kDoOpis;
    a.komentarz = action->Param(1);
    a.opis = action->Param(2);
  } else {
    return std::nullopt;
  }
  a.unidok = action->Param(0);
  return a;
}

bool HandleBasketAction(const std::string& text, TBasketHost& host, TBasketCalls& calls) {
  app::debug(text);
  const auto action = ParseBasketAction(text);
  if (!action) return false;
  const TBasketAction& a = *action;
  switch (a.command) {
    case TBasketCommand::kPozDel: {
      if (!host.Question(Pytanie(), platform::translate("TMainForm", "Czy usunąć pozycję zamówienia ?"))) break;
      host.RememberFocus();
      host.ShowWaitWindow();
      host.DisableMainWindow();
      const int result = calls.delpoz(a.unidok, a.unitow, a.ilosc, a.typdok);
      host.EnableAndRaiseMainWindow();
      host.HideWaitWindow();
      host.RestoreFocus();
      if (result == 1) {
        host.Information(platform::translate("TMainForm", " Informacja "),
                         platform::translate("TMainForm", "Pozycja została skasowana"));
        host.LoadBasket();
      }
      break;
    }
    case TBasketCommand::kDoWstawOk:
      if (host.Question(Pytanie(), platform::translate("TMainForm", "Czy zatwierdzić zamówienie ?"))) {
        UnderWaitProtocol(host, [&] { calls.wstawok(a.unidok); });
      }
      break;
    case TBasketCommand::kDoNfo: {
      host.ShowWaitWindow();
      host.DisableMainWindow();
      const auto page = calls.nfo(a.unidok);
      host.HideWaitWindow();
      if (host.ShowAvailability(page ? &*page : nullptr)) {
        UnderWaitProtocol(host, [&] { calls.wstawok(a.unidok); });
      } else {
        host.EnableAndRaiseMainWindow();
      }
      break;
    }
    case TBasketCommand::kDoDel:
      if (host.Question(Pytanie(), platform::translate("TMainForm", "Czy usunąć całe zamówienie ?"))) {
        UnderWaitProtocol(host, [&] { calls.delrez(a.unidok); });
      }
      break;
    case TBasketCommand::kDoOpis: {
      const auto edit =
          host.EditDescription(platform::translate("TMainForm", "Dokument : ") + a.unidok, a.komentarz, a.opis);
      // The server undoes this encoding; plain UTF-8 would reach it garbled.
      if (edit)
        UnderWaitProtocol(host, [&] {
          calls.opisrez(a.unidok, ServerUtf8Encoding(edit->opis), ServerUtf8Encoding(edit->komentarz));
        });
      break;
    }
  }
  return true;
}

}  // namespace zunar::documents

// The translation hook through which the core passes every user-visible text.
//
// The core holds the Polish source texts; the client installs a translator (the Qt client connects
// it to QCoreApplication::translate), otherwise the source text is returned unchanged.
//
// Call sites write the context and the source text as string literals directly in the call:
//
//     platform::translate("TDane", "Restart programu.")
//
// lupdate recognises a two-argument call of a function named `translate` as (context, source), so the
// message catalogue picks these texts up from the core sources like any Qt call. Texts kept in tables
// are marked with QT_TRANSLATE_NOOP("Context", "text") (defined below when Qt is absent) and translated
// later with translate(context, text).
#pragma once

#include <functional>
#include <string>

// Spelled exactly as Qt spells it, so including Qt headers after this one is no redefinition.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif

namespace zunar::platform {

// (context, UTF-8 source text) -> UTF-8 translation. Must be safe to call from any thread.
using Translator = std::function<std::string(const char* context, const char* sourceText)>;

// Installs the translator; an empty function restores the built-in identity.
void SetTranslator(Translator translator);

// The translation of sourceText in context, or sourceText itself when no translator is installed or
// the translator returns an empty text.
std::string translate(const char* context, const char* sourceText);

// Same as translate(). Prefer translate() at call sites: lupdate reads a two-argument tr(a, b) as the
// source text a with the comment b, so texts written with tr() land in the catalogue wrongly.
inline std::string tr(const char* context, const char* sourceText) {
  return translate(context, sourceText);
}

}  // namespace zunar::platform

/*
 * Keeps one process-wide translation dictionary and fills it from a layout's translation table.
 * FromJson parses the table into languages and their entry lists. Activate picks a language and
 * replaces the dictionary. Translate then looks up whole texts in it. Each replacement sends
 * TTranslationChanged so listeners can redraw.
 */
#include "ui/style/Translation.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "base/LocaleService.h"
#include "base/MessageManager.h"
#include "base/PlatformServices.h"
#include "base/Text.h"

namespace ui {
namespace {

TTranslationDictionary& Dictionary() {
  static TTranslationDictionary dictionary;
  return dictionary;
}

std::u16string TextOf(const nlohmann::json& j) {
  // A non-string entry throws, so a malformed table fails the whole FromJson instead of yielding
  // empty texts.
  if (!j.is_string()) throw std::runtime_error("translation table: text expected");
  return FromUtf8(j.get<std::string>());
}

}  // namespace

void SetTranslationDictionary(TTranslationDictionary dictionary) {
  Dictionary() = std::move(dictionary);
  // The dictionary is swapped before the message goes out, so a listener calling Translate already
  // sees the new entries.
  TMessageManager::DefaultManager().SendMessage(nullptr, TTranslationChanged{});
}

const std::u16string& Translate(const std::u16string& text) {
  const auto& d = Dictionary();
  auto found = d.find(text);
  // The result refers either into the dictionary or to the argument, so it is valid only until the
  // next replacement or the argument's end.
  return found == d.end() ? text : found->second;
}

TLang TLang::FromJson(const nlohmann::json& table) {
  if (!table.is_object()) throw std::runtime_error("translation table: object expected");
  TLang lang;
  lang.designLanguage_ = TextOf(table.at("designLanguage"));
  // A table without "autoSelect" follows the locale service.
  lang.autoSelect_ = table.value("autoSelect", true);
  for (const auto& s : table.at("sources")) lang.sources_.push_back(TextOf(s));
  for (const auto& [name, entries] : table.at("languages").items()) {
    Entries list;
    for (const auto& e : entries) {
      // Each entry must be a two-element array of source and translation.
      if (!e.is_array() || e.size() != 2) throw std::runtime_error("translation table: pair expected");
      list.emplace_back(TextOf(e[0]), TextOf(e[1]));
    }
    lang.languages_[FromUtf8(name)] = std::move(list);
  }
  return lang;
}

std::u16string TLang::SelectedLanguage() const {
  if (autoSelect_) {
    if (auto locale = PlatformServices::Current().Get<ILocaleService>()) return locale->GetCurrentLangID();
  }
  // With auto-select off, or no locale service registered, the design language is used.
  return designLanguage_;
}

void TLang::Activate() const {
  auto found = languages_.find(SelectedLanguage());
  // An unknown language leaves the current dictionary in place and sends no message.
  if (found == languages_.end()) return;
  TTranslationDictionary dictionary;
  // insert_or_assign lets a later entry with the same source replace an earlier one.
  for (const auto& [source, translation] : found->second) dictionary.insert_or_assign(source, translation);
  SetTranslationDictionary(std::move(dictionary));
}

}  // namespace ui

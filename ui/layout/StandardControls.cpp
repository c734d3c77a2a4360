/*
 * Registers the toolkit's own control kinds, each with a lambda that reads that kind's layout keys
 * into the typed control. Shared helpers read text controls, edits and their nested text settings.
 * Registration runs once per process behind a static flag. It skips any kind name already
 * registered, so an application can replace a standard kind by registering it first. Absent keys
 * leave the control's defaults in place.
 */
#include "ui/layout/StandardControls.h"

#include <string>
#include <utility>

#include "ui/controls/Button.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/ComboBox.h"
#include "ui/controls/Edit.h"
#include "ui/controls/FloatAnimation.h"
#include "ui/controls/GlowEffect.h"
#include "ui/controls/Image.h"
#include "ui/controls/Label.h"
#include "ui/controls/Layout.h"
#include "ui/controls/Line.h"
#include "ui/controls/RoundRect.h"
#include "ui/controls/TextControl.h"
#include "ui/layout/ControlKinds.h"
#include "ui/layout/LayoutValues.h"

namespace ui {
namespace {

using nlohmann::json;
using namespace layout;

// The same three names serve both horzAlign and vertAlign.
const std::map<std::string, TTextAlign> kTextAligns{
    {"Leading", TTextAlign::Leading}, {"Center", TTextAlign::Center}, {"Trailing", TTextAlign::Trailing}};
// Names for the StyledSettings bitmask; Flags ORs each listed one in.
const std::map<std::string, std::uint32_t> kStyledSettings{
    {"Family", ssFamily}, {"Size", ssSize}, {"Style", ssStyle}, {"FontColor", ssFontColor}, {"Other", ssOther}};
const std::map<std::string, std::uint32_t> kFontStyles{
    {"Bold", fsBold}, {"Italic", fsItalic}, {"Underline", fsUnderline}};
const std::map<std::string, TLineType> kLineTypes{{"Top", TLineType::Top},
                                                   {"Bottom", TLineType::Bottom},
                                                   {"Left", TLineType::Left},
                                                   {"Right", TLineType::Right},
                                                   {"Diagonal", TLineType::Diagonal}};

void ReadTextSettings(const json& k, TTextSettings& s) {
  if (k.contains("family")) s.Family = Str(k["family"]);
  if (k.contains("size")) s.Size = k["size"].get<float>();
  // style is a list of names ORed together; for example, ["Bold", "Italic"] gives fsBold |
  // fsItalic, and an empty list clears every style.
  if (k.contains("style")) s.Style = Flags(k["style"], kFontStyles);
  if (k.contains("fontColor")) s.FontColor = ColorValue(k["fontColor"]);
  if (k.contains("horzAlign")) s.HorzAlign = EnumValue(k["horzAlign"], kTextAligns);
  if (k.contains("vertAlign")) s.VertAlign = EnumValue(k["vertAlign"], kTextAligns);
  if (k.contains("wordWrap")) s.WordWrap = k["wordWrap"].get<bool>();
}

void ReadTextControl(const json& j, TTextControl& t) {
  if (j.contains("text")) t.Text = Str(j["text"]);
  if (j.contains("textSettings")) ReadTextSettings(j["textSettings"], t.TextSettings);
  // Assigned whole, so listing some settings clears the rest.
  if (j.contains("styledSettings")) t.StyledSettings = Flags(j["styledSettings"], kStyledSettings);
  t.AutoTranslate = j.value("autoTranslate", t.AutoTranslate);
}

void ReadEdit(const json& j, TCustomEdit& e) {
  // Edits take their text through SetText rather than a field, unlike text controls.
  if (j.contains("text")) e.SetText(Str(j["text"]));
  if (j.contains("textSettings")) ReadTextSettings(j["textSettings"], e.TextSettings);
  if (j.contains("styledSettings")) e.StyledSettings = Flags(j["styledSettings"], kStyledSettings);
  e.ReadOnly = j.value("readOnly", e.ReadOnly);
  e.WordWrap = j.value("wordWrap", e.WordWrap);
  if (j.contains("innerSpacing")) e.InnerSpacing = BoundsValue(j["innerSpacing"]);
}

// A kind registered before the toolkit's own keeps its registration.
template <class T, class Read>
void AddStandardKind(const std::string& kind, Read read) {
  // Only the name is checked: an earlier registration keeps both its maker and its reader.
  if (!HasControlKind(kind)) RegisterControlKind<T>(kind, read);
}

}  // namespace

void RegisterStandardControls() {
  static bool registered = false;
  // std::exchange sets the flag and returns its old value, so only the first call goes on to
  // register.
  if (std::exchange(registered, true)) return;
  // A plain container with no properties of its own.
  AddStandardKind<TLayout>("layout", [](const json&, TLayout&) {});
  AddStandardKind<TLabel>("label", [](const json& j, TLabel& l) { ReadTextControl(j, l); });
  AddStandardKind<TButton>("button", [](const json& j, TButton& b) {
    ReadTextControl(j, b);
    b.IsCancel = j.value("cancel", b.IsCancel);
    b.IsDefault = j.value("default", b.IsDefault);
  });
  AddStandardKind<TLine>("line", [](const json& j, TLine& l) {
    if (j.contains("lineType")) l.LineType = EnumValue(j["lineType"], kLineTypes);
    if (j.contains("stroke")) l.StrokeColor = ColorValue(j["stroke"]);
    l.StrokeThickness = j.value("strokeThickness", l.StrokeThickness);
  });
  AddStandardKind<TCheckBox>("checkbox", [](const json& j, TCheckBox& c) {
    ReadTextControl(j, c);
    // Unlike most keys, a missing "checked" leaves the box unchecked rather than keeping its
    // state.
    c.SetChecked(j.value("checked", false));
  });
  // Edit and memo share one reader: the registration casts to TEdit& or TMemo&, and each must
  // convert to the TCustomEdit& that ReadEdit takes.
  AddStandardKind<TEdit>("edit", ReadEdit);
  AddStandardKind<TMemo>("memo", ReadEdit);
  AddStandardKind<TRoundRect>("roundrect", [](const json& j, TRoundRect& r) {
    if (j.contains("fill")) r.Fill = ColorValue(j["fill"]);
    if (j.contains("stroke")) r.Stroke = ColorValue(j["stroke"]);
    r.StrokeThickness = j.value("strokeThickness", r.StrokeThickness);
    r.CornerRadius = j.value("cornerRadius", r.CornerRadius);
  });
  AddStandardKind<TFloatAnimation>("floatanimation", [](const json& j, TFloatAnimation& a) {
    // propertyName is required; at() throws when it is missing.
    a.PropertyName = j.at("propertyName").get<std::string>();
    a.Duration = j.value("duration", a.Duration);
    a.StartValue = j.value("startValue", a.StartValue);
    a.StopValue = j.value("stopValue", a.StopValue);
  });
  AddStandardKind<TGlowEffect>("gloweffect", [](const json& j, TGlowEffect& g) {
    g.Softness = j.value("softness", g.Softness);
    if (j.contains("glowColor")) g.GlowColor = ColorValue(j["glowColor"]);
  });
  AddStandardKind<TImage>("image", [](const json& j, TImage& i) {
    // bitmap is required; description is optional.
    i.BitmapResource = Str(j.at("bitmap"));
    if (j.contains("description")) i.Description = Str(j["description"]);
  });
  // Combo boxes are made but read no properties of their own.
  AddStandardKind<TComboBox>("combobox", [](const json&, TComboBox&) {});
}

}  // namespace ui

/*
 * Fills the control-kind registry with each standard kind and a reader that copies that kind's
 * layout properties onto a new control. The lookup tables turn layout strings into enum values and
 * flag bits for the shared layout value helpers. Most keys are optional: an absent key leaves the
 * constructor's value, either through a contains check or through json::value with the current
 * field as fallback.
 */
#include "ui/StandardControls.h"

#include "ui/Button.h"
#include "ui/CheckBox.h"
#include "ui/ComboBox.h"
#include "ui/ControlKinds.h"
#include "ui/Edit.h"
#include "ui/LayoutValues.h"
#include "ui/Shapes.h"

namespace ui {
namespace {

using nlohmann::json;
using namespace layout;

// One table serves both horzAlign and vertAlign, so both accept the same three names.
const std::map<std::string, TTextAlign> kTextAligns{
    {"Leading", TTextAlign::Leading}, {"Center", TTextAlign::Center}, {"Trailing", TTextAlign::Trailing}};
const std::map<std::string, std::uint32_t> kStyledSettings{
    {"Family", ssFamily}, {"Size", ssSize}, {"Style", ssStyle}, {"FontColor", ssFontColor}, {"Other", ssOther}};
const std::map<std::string, std::uint32_t> kFontStyles{
    {"Bold", fsBold}, {"Italic", fsItalic}, {"Underline", fsUnderline}};
const std::map<std::string, TLineType> kLineTypes{{"Top", TLineType::Top},
                                                   {"Bottom", TLineType::Bottom},
                                                   {"Left", TLineType::Left},
                                                   {"Right", TLineType::Right},
                                                   {"Diagonal", TLineType::Diagonal}};

// Only keys that are present are applied, so a partial textSettings object overrides just those
// fields and keeps the rest.
void ReadTextSettings(const json& k, TTextSettings& s) {
  if (k.contains("family")) s.Family = Str(k["family"]);
  if (k.contains("size")) s.Size = k["size"].get<float>();
  if (k.contains("style")) s.Style = Flags(k["style"], kFontStyles);
  if (k.contains("fontColor")) s.FontColor = ColorValue(k["fontColor"]);
  if (k.contains("horzAlign")) s.HorzAlign = EnumValue(k["horzAlign"], kTextAligns);
  if (k.contains("vertAlign")) s.VertAlign = EnumValue(k["vertAlign"], kTextAligns);
  if (k.contains("wordWrap")) s.WordWrap = k["wordWrap"].get<bool>();
}

void ReadTextControl(const json& j, TTextControl& t) {
  if (j.contains("text")) t.Text = Str(j["text"]);
  if (j.contains("textSettings")) ReadTextSettings(j["textSettings"], t.TextSettings);
  if (j.contains("styledSettings")) t.StyledSettings = Flags(j["styledSettings"], kStyledSettings);
  // Passing the current field as the default keeps the constructor's value when the key is
  // missing.
  t.AutoTranslate = j.value("autoTranslate", t.AutoTranslate);
}

void ReadEdit(const json& j, TCustomEdit& e) {
  // Edit text goes through SetText rather than a plain field assignment.
  if (j.contains("text")) e.SetText(Str(j["text"]));
  if (j.contains("textSettings")) ReadTextSettings(j["textSettings"], e.TextSettings);
  if (j.contains("styledSettings")) e.StyledSettings = Flags(j["styledSettings"], kStyledSettings);
  e.ReadOnly = j.value("readOnly", e.ReadOnly);
  e.WordWrap = j.value("wordWrap", e.WordWrap);
  if (j.contains("innerSpacing")) e.InnerSpacing = BoundsValue(j["innerSpacing"]);
}

}  // namespace

void RegisterStandardControls() {
  // Layouts and combo boxes read no kind-specific keys here.
  RegisterControlKind<TLayout>("layout", [](const json&, TLayout&) {});
  RegisterControlKind<TLabel>("label", [](const json& j, TLabel& l) { ReadTextControl(j, l); });
  RegisterControlKind<TButton>("button", [](const json& j, TButton& b) {
    ReadTextControl(j, b);
    // Escape and Enter handling use these flags, as TButton's fields describe.
    b.IsCancel = j.value("cancel", b.IsCancel);
    b.IsDefault = j.value("default", b.IsDefault);
  });
  RegisterControlKind<TLine>("line", [](const json& j, TLine& l) {
    if (j.contains("lineType")) l.LineType = EnumValue(j["lineType"], kLineTypes);
    if (j.contains("stroke")) l.StrokeColor = ColorValue(j["stroke"]);
    l.StrokeThickness = j.value("strokeThickness", l.StrokeThickness);
  });
  RegisterControlKind<TCheckBox>("checkbox", [](const json& j, TCheckBox& c) {
    ReadTextControl(j, c);
    // The fallback is false, not the control's current state, and SetChecked runs OnChange only
    // when the value actually changes.
    c.SetChecked(j.value("checked", false));
  });
  // Edit and memo share one reader, so both accept exactly the same keys.
  RegisterControlKind<TEdit>("edit", ReadEdit);
  RegisterControlKind<TMemo>("memo", ReadEdit);
  RegisterControlKind<TRoundRect>("roundrect", [](const json& j, TRoundRect& r) {
    if (j.contains("fill")) r.Fill = ColorValue(j["fill"]);
    if (j.contains("stroke")) r.Stroke = ColorValue(j["stroke"]);
    r.StrokeThickness = j.value("strokeThickness", r.StrokeThickness);
    r.CornerRadius = j.value("cornerRadius", r.CornerRadius);
  });
  RegisterControlKind<TFloatAnimation>("floatanimation", [](const json& j, TFloatAnimation& a) {
    // propertyName is required: at() throws when it is missing, and the whole layout read fails.
    a.PropertyName = j.at("propertyName").get<std::string>();
    a.Duration = j.value("duration", a.Duration);
    a.StartValue = j.value("startValue", a.StartValue);
    a.StopValue = j.value("stopValue", a.StopValue);
  });
  RegisterControlKind<TGlowEffect>("gloweffect", [](const json& j, TGlowEffect& g) {
    g.Softness = j.value("softness", g.Softness);
    if (j.contains("glowColor")) g.GlowColor = ColorValue(j["glowColor"]);
  });
  // bitmap is required in the same way.
  RegisterControlKind<TImage>("image", [](const json& j, TImage& i) { i.BitmapResource = Str(j.at("bitmap")); });
  RegisterControlKind<TComboBox>("combobox", [](const json&, TComboBox&) {});
}

}  // namespace ui

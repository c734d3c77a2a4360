#include "ui/StandardControls.h"

#include "ui/Button.h"
#include "ui/ControlKinds.h"
#include "ui/LayoutValues.h"

namespace ui {
namespace {

using nlohmann::json;
using namespace layout;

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

void ReadTextControl(const json& j, TTextControl& t) {
  if (j.contains("text")) t.Text = Str(j["text"]);
  if (j.contains("textSettings")) {
    const json& k = j["textSettings"];
    TTextSettings& s = t.TextSettings;
    if (k.contains("family")) s.Family = Str(k["family"]);
    if (k.contains("size")) s.Size = k["size"].get<float>();
    if (k.contains("style")) s.Style = Flags(k["style"], kFontStyles);
    if (k.contains("fontColor")) s.FontColor = ColorValue(k["fontColor"]);
    if (k.contains("horzAlign")) s.HorzAlign = EnumValue(k["horzAlign"], kTextAligns);
    if (k.contains("vertAlign")) s.VertAlign = EnumValue(k["vertAlign"], kTextAligns);
    if (k.contains("wordWrap")) s.WordWrap = k["wordWrap"].get<bool>();
  }
  if (j.contains("styledSettings")) t.StyledSettings = Flags(j["styledSettings"], kStyledSettings);
  t.AutoTranslate = j.value("autoTranslate", t.AutoTranslate);
}

}  // namespace

void RegisterStandardControls() {
  RegisterControlKind<TLayout>("layout", [](const json&, TLayout&) {});
  RegisterControlKind<TLabel>("label", [](const json& j, TLabel& l) { ReadTextControl(j, l); });
  RegisterControlKind<TButton>("button", [](const json& j, TButton& b) {
    ReadTextControl(j, b);
    b.IsCancel = j.value("cancel", b.IsCancel);
    b.IsDefault = j.value("default", b.IsDefault);
  });
  RegisterControlKind<TLine>("line", [](const json& j, TLine& l) {
    if (j.contains("lineType")) l.LineType = EnumValue(j["lineType"], kLineTypes);
    if (j.contains("stroke")) l.StrokeColor = ColorValue(j["stroke"]);
    l.StrokeThickness = j.value("strokeThickness", l.StrokeThickness);
  });
  RegisterControlKind<TImage>("image", [](const json& j, TImage& i) { i.BitmapResource = Str(j.at("bitmap")); });
}

}  // namespace ui

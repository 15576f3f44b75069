#include "core/product/panel_style_sheets.h"

#include "core/views/html_format.h"

namespace zunar::product {
namespace {

const char* const kBody =
    "body { background-color: white;margin: 0px;padding: 0px; } table{ margin: 0px; width: 100%; padding: 0px; "
    "border: none; border-collapse: collapse;clear: right; position: relative; float: left } ";
const char* const kToRight = "div.to_right { text-align:right; margin-right:5xp ; margin-top:5px ; margin-bottom:5px;})";
const char* const kCenaW35 =
    "td.cena_w { align:right; width: 35%; text-align:right; padding-right:  25px ;font-size: 12px;font-weight: "
    "bolder; border-width:1px;border-color:#d3d7df;border-bottom-style:solid;}";
const char* const kCenaW30 =
    "td.cena_w { align:right; width: 30%; text-align:right; padding-right:  25px ;font-size: 12px;font-weight: "
    "bolder; border-width:1px;border-color:#d3d7df;border-bottom-style:solid;}";
const char* const kCenaN =
    "td.cena_n { align:right; text-align:left;padding-left:3px;font-size: 12px; "
    "border-width:1px;border-color:#d3d7df;border-bottom-style:solid;}";
const char* const kCenaNDialog =
    "td.cena_n { align:right; text-align:left;padding-left:3px;font-size: "
    "12px;border-width:1px;border-color:#d3d7df;border-bottom-style:solid; }";
const char* const kHeadTail =
    ";text-align:left;font-size: 12px;;padding-left:3px; border-width:1px;border-color:#d3d7df;border-bottom-style:solid;}";
const char* const kHeadTailDialog =
    ";text-align:left;font-size: 12px;padding-left:3px; border-width:1px;border-color:#d3d7df;border-bottom-style:solid;}";

struct Variant {
  bool toRight;
  const char* cenaW;
  const char* cenaN;
  const char* headTail;
};

std::vector<std::string> Sheet(const Variant& v, views::TColor header) {
  const std::string c = views::ColorToHtml(header);
  std::vector<std::string> lines = {
      "<STYLE type=\"text/css\">",
      kBody,
      "p.nazwa {text-align:left;font-size: 12px;padding-left:3px; color: black}",
      "p.cena {align:right; text-align:left;font-size: 12px;   font-weight: bolder; padding-left:3px; color: black}",
      "span.cena { POSITION: static; FLOAT: right;align:right; text-align:right;font-size: 12px;   font-weight: "
      "bolder; padding-left:3px; color: blue}",
      "td {height: 22px }",
  };
  if (v.toRight) lines.emplace_back(kToRight);
  const std::vector<std::string> rest = {
      "td.marka { width: 10%; text-align:left;font-size: 12px;padding-left:3px; "
      "border-width:1px;border-color:#d3d7df;border-bottom-style:solid;}",
      "td.model { width: 30%; text-align:left;font-size: 12px;padding-left:3px; "
      "border-width:1px;border-color:#d3d7df;border-bottom-style:solid;}",
      v.cenaW,
      v.cenaN,
      "td.mg_nazwa { text-align:left;font-size: 12px;padding-left:3px; "
      "border-width:1px;border-color:#d3d7df;border-bottom-style:solid;}",
      "td.mg_w { align:right; width: 40%; text-align:center;font-size: 12px;font-weight: bolder; "
      "border-width:1px;border-color:#d3d7df;border-bottom-style:solid;}",
      "td.par_nazwa { text-align:left;font-size: 12px;padding-left:3px; "
      "border-width:1px;border-color:#d3d7df;border-bottom-style:solid;}",
      "td.par_w { align:right; width: 40%; text-align:center;font-size: 12px;font-weight: bolder; "
      "border-width:1px;border-color:#d3d7df;border-bottom-style:solid;}",
      "td.typ { width: 30%; text-align:left;font-size: 12px;padding-left:3px; "
      "border-width:1px;border-color:#d3d7df;border-bottom-style:solid;}",
      "td.head { background-color: " + c + v.headTail,
      "td.headceny { align:right; width: 30%;background-color: " + c +
          ";text-align:center;border-width:1px;border-color:#d3d7df;border-bottom-style:solid; }",
      "</STYLE>",
  };
  lines.insert(lines.end(), rest.begin(), rest.end());
  return lines;
}

}  // namespace

std::vector<std::string> FilledPanelStyleSheet(const views::ColorRoles& roles) {
  return Sheet({true, kCenaW35, kCenaN, kHeadTail}, roles.panel);
}

std::vector<std::string> EmptyPanelStyleSheet(const views::ColorRoles& roles) {
  return Sheet({false, kCenaW30, kCenaN, kHeadTail}, roles.buttonFace);
}

std::vector<std::string> OrderDialogStyleSheet(const views::ColorRoles& roles) {
  return Sheet({false, kCenaW30, kCenaNDialog, kHeadTailDialog}, roles.buttonFace);
}

}  // namespace zunar::product

#include "core/views/style_sheets.h"

#include "core/views/html_page.h"

namespace zunar::views {

std::vector<std::string> ListStyleSheet(const ColorRoles& roles) {
  const std::string label = ColorToHtml(roles.labelText);
  const std::string border = ColorToHtml(roles.border);
  const std::string panel = ColorToHtml(roles.panel);
  const std::string face = ColorToHtml(roles.buttonFace);
  const std::string band = ColorToHtml(roles.headerBand);
  const std::string alternate = ColorToHtml(roles.alternateRow);
  return {
      "<STYLE type=\"text/css\">",
      "body { color:" + label + ";background-color: white;margin: 1px;padding: 0px; } ",
      "table{  margin: 1px; width: 100%; padding: 0px; clear: both; float: left; position: relative;  border-collapse:collapse; } ",
      "table.doc { color: black; height:45px; border: 1px solid " + label + "  background-color: " + band + " ;}",
      "table.poz { margin-top: 0px; float :left ;margin-top: 0px; border-top: 0px ; border-bottom: 1px solid " + border + " ; border-left: 1px solid " + border + " ;border-right : 1px solid " + border + "  ;}",
      "span.wart {text-align:left;padding-left:3px; color: black}",
      "p.cena {align:right; text-align:left;font-size: 12px;   font-weight: bolder; padding-left:3px; color: black}",
      "span.cena { POSITION: static; FLOAT: right;align:right; text-align:right;font-size: 12px;   font-weight: bolder; padding-left:3px; color: blue}",
      "td.symbol_w { height : 17px ; width: 150px; align:left;  text-align:left; padding-right:  25px ; border: 1px solid " + border + ";}",
      "td.nazwa_w { height : 17px ; align:left; width: 500px; text-align:left; padding-right:  25px ;border: 1px solid " + border + ";}",
      "td.ilosc_w { height : 17px ;align:left; width: 5%; text-align:right; padding-right:  5px ; border: 1px solid " + border + ";}",
      "td.vat_w { height : 17px ;align:left; width: 5%; text-align:right; padding-right:  5px ;border: 1px solid " + border + ";}",
      "td.typ_w { height : 17px ;align:center; width: 40px; text-align:center; padding-right:  5px ; border:1px solid " + border + ";}",
      "td.akcja_w { height : 17px ;align:left; text-align:center;border: 1px solid;" + border + ";}",
      "td.akcja_wk { width: 250px; align:left; text-align:right;}",
      "td.akcja_pw { align:left; text-align:center; padding-right:  25px ; border-width:1px;background-color: " + panel + ";border-color:" + border + ";border-bottom-style:solid;border-right-style:solid;}",
      "td.cena_w { height : 17px ; align:right; width: 10%; text-align:right; padding-right:  25px ; border: 1px solid " + border + ";}",
      "td.mg { align:right; width: 20%; text-align:left; padding-left: 5px ;font-size: 12px;}",
      "td.kom { align:right; text-align:left; padding-left: 5px ;font-size: 12px ;}",
      "td.numer { align:right; text-align:left; font-size: 12px;font-weight: bolder;}",
      "td.opis { align:right; text-align:left; font-size: 12px;}",
      "div.button { display: inline-block ;align:right; float:right; margin-right: 5px;margin-bottom: 5px; }",
      "th { height : 22px; font-weight: normal;font-size: 13px; border-left: 1px solid black ;border-bottom : 1px solid black; color:black; background-color: " + face + " }",
      "th.symbol_n { align:left; text-align:center;}",
      "th.nazwa_n { align:left; text-align:center;}",
      "th.ilosc_n { align:left; text-align:center;}",
      "th.vat_n {align:left; text-align:center;}",
      "th.typ_n { align:left; text-align:center;}",
      "th.akcja_n {width: 10%; align:right;width: 100px; text-align:center; }",
      "th.cena_n { align:right; text-align:center; }",
      "th.cena_suma { align:right; text-align:right;  padding-right:  25px}",
      "input.butn {height :15 px; font-size : 10px;}",
      "input.butnwk {height :25 px; min-width: 64px; clear: both; align:left; font-size : 11px;}",
      "td.mg_nazwa { text-align:left;font-size: 12px;padding-left:3px; border-width:1px;border-color:#d3d7df;border-bottom-style:solid;}",
      "td.mg_w { align:right; width: 40%; text-align:center;font-size: 12px;font-weight: bolder; border-width:1px;border-color:#d3d7df;border-bottom-style:solid;}",
      "tr.poz0{  height: 17px;font-size: 11px; color : black ;}",
      "tr.poz1{  height: 17px;font-size: 11px; color : black ;  background-color: " + alternate + " }",
      "tr.head { background-color: " + band + ";text-align:left;font-size: 12px;padding-left:3px; }",
      "tr.colname { background-color: " + band + "; height: 32px; text-align:left;font-size: 12px;padding-left:3px; border-width:0px;border-color:#d3d7df;border-bottom-style:solid;}",
      "td.headceny { align:right; width: 30%;background-color: " + face + ";text-align:center;font-size: 13px;font-weight:bold; border-width:1px;border-color:#d3d7df;border-bottom-style:solid; }",
      "</STYLE>",
  };
}

std::vector<std::string> CardStyleSheet(const ColorRoles& roles) {
  const std::string face = ColorToHtml(roles.buttonFace);
  return {
      "<STYLE type=\"text/css\">",
      "body { background-color: white;margin: 0px;padding: 0px; } table{ margin: 0px; width: 100%; padding: 0px; border: none; border-collapse: collapse;clear: right; position: relative; float: left } ",
      "p.nazwa {text-align:left;font-size: 12px;padding-left:3px; color: black}",
      "p.cena {align:right; text-align:left;font-size: 12px;   font-weight: bolder; padding-left:3px; color: black}",
      "span.cena { POSITION: static; FLOAT: right;align:right; text-align:right;font-size: 12px;   font-weight: bolder; padding-left:3px; color: blue}",
      "td {height: 22px }",
      "td.marka { width: 10%; text-align:left;font-size: 12px;padding-left:3px; border-width:1px;border-color:#d3d7df;border-bottom-style:solid;}",
      "td.model { padding-right:3px; text-align:right;font-size: 12px;padding-left:3px; border-width:1px;border-color:#d3d7df;border-bottom-style:solid;}",
      "td.head { background-color: " + face + ";text-align:left;font-size: 12px;;padding-left:3px; border-width:1px;border-color:#d3d7df;border-bottom-style:solid;}",
      "</STYLE>",
  };
}

void AppendStyleSheet(THTmlPage& page, const std::vector<std::string>& lines) {
  page.fstyle.insert(page.fstyle.end(), lines.begin(), lines.end());
}

std::string PositionRowClass(int index) { return "tr.poz" + std::to_string(index % 2); }

}  // namespace zunar::views

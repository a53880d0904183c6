#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "report_definition.h"

// Report templates are XML files of our own format:
//
//   <report name="...">
//     <page width="210" height="297" left="5" top="5" right="5" bottom="5"
//           columns="1" column-gap="5"/>            (or orientation="landscape")
//     <title height="20"> objects </title>
//     <page-header height="6" first-page="false"> objects </page-header>
//     <page-footer height="6"> objects </page-footer>
//     <data dataset="Maps" height="40" new-page="true">
//       objects
//       <header height="6" reprint="true"> objects </header>
//       <data dataset="Details" master-field="map_id" detail-field="map_id" height="5">
//         ... </data>
//       <footer height="6"> objects </footer>
//     </data>
//     <group condition='Rows."good_key"' height="12" new-page="true"> objects
//       <group ...> ... <data ...> ... </data> </group>
//       <footer height="6"> objects </footer>
//     </group>
//     <summary height="30"> objects </summary>
//   </report>
//
// Objects (lengths in millimetres relative to the band, sizes in points):
//   <text x y w h font size bold italic underline color fill align valign
//         frame frame-width frame-color wrap stretch visible>
//       Номер карты: [Line#]
//       <highlight condition='Maps."map_count" > 1' color="#FF0000" size="14"
//                  bold="true" fill="#..."/>
//   </text>
//   <picture x y w h source='Maps."map_image"' fit="keep-aspect|stretch" frame ... visible/>
//   <line x y w h width color visible/>          from (x, y) to (x + w, y + h)
//   <frame x y w h width color fill visible/>    a rectangle
// align is left, center, right or justify; valign top, center or bottom;
// frame is all, none or a list of left, top, right, bottom. Every band and
// object may carry visible='condition'. Numbers are finite, 0 to 10000 (page
// sides at least 20, columns and sizes at least 1, columns whole); bands
// nest at most 100 deep.

namespace Kerfmate {

// Reads template XML; `source` names it in messages. Throws ReportError
// naming the source and the line when the text is not a template.
ReportDefinition ReadTemplate(const QByteArray& xml, const QString& source);

// Reads a template file: nothing when the file is missing or cannot be read,
// ReportError naming the file and the line when it is malformed.
std::optional<ReportDefinition> ReadTemplateFile(const QString& path);

}  // namespace Kerfmate

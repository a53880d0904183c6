#pragma once

#include <QString>
#include <QTreeWidgetItem>

// What the materials base keeps on the nodes of its tree, shared by the files
// of the window.
namespace Kerfmate::MaterialsBaseNodes {

inline constexpr int kIdRole = Qt::UserRole;
inline constexpr int kKindRole = Qt::UserRole + 1;
// The name as stored, to go back to when an edit of the name is refused.
inline constexpr int kNameRole = Qt::UserRole + 2;
inline constexpr int kGroupKind = 0;
inline constexpr int kMaterialKind = 1;

inline const QString kCaption = QStringLiteral("Банк материалов");

inline bool IsMaterialNode(const QTreeWidgetItem* node) {
    return node != nullptr && node->data(0, kKindRole).toInt() == kMaterialKind;
}

}  // namespace Kerfmate::MaterialsBaseNodes

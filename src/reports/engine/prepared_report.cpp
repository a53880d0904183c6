/*
 * Answers questions about the finished pages: the text of an item as printed, and for each page
 * its texts, its barcode data and the first text holding a string. Only ItemText fills in the
 * total-pages mark, using the page count at the moment of the call.
 */
#include "prepared_report.h"

namespace Kerfmate {

QString PreparedReport::TotalPagesMark() {
    // Private-use characters: no data text holds them.
    return QStringLiteral("\uE000TotalPages\uE000");
}

QString PreparedReport::ItemText(const PreparedItem& item) const {
    QString text = item.text;
    // Every occurrence is replaced; with 3 pages, "of " followed by the mark prints as "of 3".
    text.replace(TotalPagesMark(), QString::number(PageCount()));
    return text;
}

QStringList PreparedReport::PageTexts(int page) const {
    QStringList texts;
    // A page out of range gives an empty list instead of failing.
    if (page < 0 || page >= PageCount()) {
        return texts;
    }
    for (const PreparedItem& item : pages[static_cast<std::size_t>(page)].items) {
        if (item.kind == ReportObject::Kind::Text) {
            texts << ItemText(item);
        }
    }
    return texts;
}

QStringList PreparedReport::PageBarcodes(int page) const {
    QStringList codes;
    if (page < 0 || page >= PageCount()) {
        return codes;
    }
    for (const PreparedItem& item : pages[static_cast<std::size_t>(page)].items) {
        if (item.kind == ReportObject::Kind::Barcode) {
            // Barcode data is returned as stored; only text items go through ItemText.
            codes << item.text;
        }
    }
    return codes;
}

const PreparedItem* PreparedReport::FindText(int page, const QString& text) const {
    if (page < 0 || page >= PageCount()) {
        return nullptr;
    }
    for (const PreparedItem& item : pages[static_cast<std::size_t>(page)].items) {
        // The search runs on the printed text, so the filled-in page count can be matched. The
        // pointer stays valid only while `pages` is unchanged.
        if (item.kind == ReportObject::Kind::Text && ItemText(item).contains(text)) {
            return &item;
        }
    }
    return nullptr;
}

}  // namespace Kerfmate

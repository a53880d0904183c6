/*
 * Presentation helpers for Russian: the locale and Qt's own translations, the program font,
 * dd.MM.yyyy dates, quantities with at most two decimals, and lenient integer parsing.
 */
#include "russian_texts.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cmath>
#include <limits>

#include "stock_quantity.h"

namespace Kerfmate {

bool InstallRussianLanguage(QCoreApplication& app) {
    // The default locale is set even when the translation fails to load, so numbers and dates are
    // formatted the Russian way either way.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    auto* translator = new QTranslator(&app);
    if (!translator->load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // The translator is parented to app, but on failure it is deleted here so nothing is left
        // behind.
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

void UseProgramFont() {
    QFont font(QStringLiteral("Arial"), 9);
    font.setStyleHint(QFont::SansSerif);
    QApplication::setFont(font);
}

QString ShortDateText(const QDate& date) {
    return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QDate ParseShortDate(const QString& text) {
    const QString t = text.trimmed();
    QDate date = QDate::fromString(t, QStringLiteral("dd.MM.yyyy"));
    if (!date.isValid()) {
        // The fallback form accepts days and months typed without leading zeros; if both forms
        // fail, the result stays invalid.
        date = QDate::fromString(t, QStringLiteral("d.M.yyyy"));
    }
    return date;
}

QString TwoDecimalsText(double value) {
    const double rounded = Vardel::ShownQuantity(value);
    QString text = QLocale().toString(rounded, 'f', 2);
    const QString point = QLocale().decimalPoint();
    // Trailing zeros are dropped. With a comma as the point, 2,50 becomes 2,5, and 3,00 loses
    // three characters, the comma included, to become 3.
    if (text.endsWith(QLatin1String("00"))) {
        text.chop(2 + point.size());
    } else if (text.endsWith(QLatin1Char('0'))) {
        text.chop(1);
    }
    return text;
}

int LeadingInt(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace()) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+')) {
        negative = text.at(i) == u'-';
        ++i;
    }
    long long value = 0;
    bool any = false;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c < u'0' || c > u'9') {
            break;
        }
        any = true;
        value = value * 10 + (c.unicode() - u'0');
        // Passing int's maximum returns 0, not a clamped value, and the same limit applies before
        // a minus sign.
        if (value > std::numeric_limits<int>::max()) {
            return 0;
        }
    }
    if (!any) {
        return 0;
    }
    // Parsing stops at the first non-digit, so " -12ab" gives -12.
    return static_cast<int>(negative ? -value : value);
}

bool IsWholeNumber(const QString& text) {
    bool ok = false;
    // Unlike LeadingInt, toInt succeeds only when the whole trimmed text is a base-10 integer
    // within int's range.
    text.trimmed().toInt(&ok, 10);
    return ok;
}

}  // namespace Kerfmate

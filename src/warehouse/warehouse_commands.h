#pragma once

#include <QSqlDatabase>
#include <QString>

#include "material_income_form.h"

class QWidget;

namespace Kerfmate {

class UserDialogs;

// The warehouse commands of the materials base, each with a window of its
// own for one use. The document commands store the document with its stock
// changes when the window closes with "OK", and say whether they did.
bool RunIncomeDocument(const QSqlDatabase& db, UserDialogs& dialogs, TMaterialIncomeForm::Mode mode,
                       const QString& template_folder, QWidget* parent);
bool RunWriteOffDocument(const QSqlDatabase& db, UserDialogs& dialogs,
                         const QString& template_folder, QWidget* parent);
void RunIncomeArchive(const QSqlDatabase& db, UserDialogs& dialogs, const QString& template_folder,
                      QWidget* parent);
void RunOutcomeArchive(const QSqlDatabase& db, UserDialogs& dialogs, const QString& template_folder,
                       QWidget* parent);

}  // namespace Kerfmate

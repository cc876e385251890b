#pragma once
// Null-safe converters and the small text helpers every form and report
// uses. The converters never fail: Null, a value that does not convert and a
// value out of range give the neutral value (empty text, 0, 1 January 1900).
#include "platform/dbvalue.h"

#include <QDateTime>
#include <QString>
#include <cstdint>

namespace tz {

QString NullInTesto(const DbValue &v);
Amount NullInValuta(const DbValue &v);
int32_t NullInLong(const DbValue &v);
int32_t NullInIntero(const DbValue &v);
QDateTime NullInData(const DbValue &v);

// Text helpers; the ones taking a reference change the caller's text and return it.
QString &PuntoInVirgola(QString &text);
QString &VirgolaInPunto(QString &text);
QString &SpazioSeVuoto(QString &text);
QString PrimaParola(const QString &text);
int16_t PosizioneBarra(const QString &text);
QString TogliAcapo(const QString &text);

} // namespace tz

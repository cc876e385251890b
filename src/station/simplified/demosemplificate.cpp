/*
 * Fills two ini files from constant tables, first the captions and layout number, then the label
 * layout that number selects. Both tables go through one helper that writes a key only when it
 * reads back empty, so a second run changes nothing already set. The first failed write ends the
 * run; keys written before it stay, and a later call carries on from there.
 */
#include "demosemplificate.h"

#include "core/settings.h"
#include "platform/programfolder.h"

#include <QDir>

namespace tz::semplificate {

namespace {

// The basic station's own label: the demo's folder is also the inspection
// station's, whose layout 1 names fields this station does not have.
constexpr const char *kLayoutBasic = "20";

struct Chiave {
    const char *sezione, *chiave, *valore;
};

struct Valore {
    const char *chiave, *valore;
};

const Chiave kTarnoBasic[] = {
    {"Intestazioni", "0", "Dispo"},   {"Intestazioni", "1", "Articolo"}, {"Intestazioni", "2", "Colore"},
    {"Intestazioni", "3", "Peso Kg"}, {"Intestazioni", "18", "Note"},    {"Intestazioni", "Peso", "3"},
    {"Etichetta", "Layout", kLayoutBasic},
};

// Fields 0 to 3 and 18 as captioned above, 99 the metres at the print, 98
// the day.
const Valore kEtichetta[] = {
    {"Nome", "Etichetta misurazione (/BASIC)"},
    {"FontName", "Arial"},
    {"Label01", "14B00200 00150 TINTORIA DEMO"},
    {"Label03", "08 00200 00500 Misurazione pezza"},
    {"BoxLn01", "02 00100 00100 05600 03000"},
    {"CampoP_XX00", "200"},  {"CampoP_YY00", "800"},  {"CampoPers00", "Dispo"},
    {"CampoP_XX01", "1900"}, {"CampoP_YY01", "800"},  {"CampoPers01", "Articolo"},
    {"CampoP_XX02", "3900"}, {"CampoP_YY02", "800"},  {"CampoPers02", "Colore"},
    {"CampoP_XX99", "200"},  {"CampoP_YY99", "1500"}, {"CampoPers99", "Metri"},
    {"DimFontCm99", "14"},
    {"CampoP_XX03", "1900"}, {"CampoP_YY03", "1500"}, {"CampoPers03", "Peso Kg"},
    {"DimFontCm03", "14"},
    {"CampoP_XX98", "3900"}, {"CampoP_YY98", "1500"}, {"CampoPers98", "Data"},
    {"CampoP_XX18", "200"},  {"CampoP_YY18", "2300"}, {"CampoPers18", "Note"},
    {"CampoPLup18", "60"},   {"CampoPLus18", "60"},
    {"TabulatorCY", "200"},  {"DimFontCamp", "10"},   {"DimFontLabe", "7"},
};

// True means the key has a value, whether found or just written. Table texts are decoded as
// Latin-1, so an accented letter saved here as UTF-8 would come out as two characters.
bool scrivi(const QString &file, const QString &sezione, const Valore &v, QString *errore)
{
    const QString k = QString::fromLatin1(v.chiave);
    // A key present with an empty value counts as missing and is filled too.
    if (!LeggiIni(file, sezione, k).isEmpty())
        return true;
    if (ScriviIni(file, sezione, k, QString::fromLatin1(v.valore)))
        return true;
    // The caller may pass null when it needs only the result.
    if (errore)
        *errore = QStringLiteral("%1 non scritto").arg(QDir::toNativeSeparators(file));
    return false;
}

} // namespace

bool preparaStazioniSemplificateDemo(const QString &cartella, QString *errore)
{
    const QString basic = findFileNoCase(cartella, QStringLiteral("tarnobasic.ini"));
    for (const Chiave &c : kTarnoBasic)
        if (!scrivi(basic, QString::fromLatin1(c.sezione), {c.chiave, c.valore}, errore))
            return false;
    const QString layout = findFileNoCase(cartella, QStringLiteral("QzMagaEtic.ini"));
    // Gives "Etichetta20", from the same constant written as Layout above, so the two cannot drift
    // apart. This section is filled even when an existing Layout key names another number.
    const QString sezione = QStringLiteral("Etichetta") + QString::fromLatin1(kLayoutBasic);
    for (const Valore &v : kEtichetta)
        if (!scrivi(layout, sezione, v, errore))
            return false;
    return true;
}

} // namespace tz::semplificate

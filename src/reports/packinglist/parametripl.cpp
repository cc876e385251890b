#include "parametripl.h"

#include "platform/db/codicesalvato.h"
#include "platform/programfolder.h"
#include "platform/regional.h"

#include <cmath>

#include <QDir>
#include <QFileInfo>

namespace tz::reports::packinglist {

namespace {

struct ParametriPlTipo {
    int indice;
    const char *opst;
    const char *opstb;
};

// The print types with the captions of both sides.
const ParametriPlTipo kParametriPlTipi[] = {
    {0, "Demo", "Demo"},
    {1, "K7", "K7"},
    {2, "Demo 2", "Demo2"},
    {3, "Demo 3", "Demo3"},
    {4, "K7 per dispo", "K7 per dispo"},
    {12, "standard", "Standard"},
    {13, "pulito", "Pulito"},
    {14, "commerciale", "Commerciale"},
    {15, "note", "Note"},
    {16, "minimo", "Minimo"},
    {17, "pulito + note", "Pulito + note"},
    {18, "standard + note", "Standard + note"},
    {19, "minimo + difetti", "Minimo + difetti"},
    {20, "commerciale + note", "Commerciale + note"},
    {21, "no dichiarati", "No dichiarati"},
    {22, "minimo + scelta", "Minimo + scelta"},
    {23, "per articolo", "Per articolo"},
    {24, "per ordine", "Per ordine"},
    {25, "pz cliente", "Per pezza cliente"},
    {26, "con stabilità", "con stabilità"},
    {27, "Folvetti", "Folvetti"},
    {28, "con stabilità + note", "con stabilità +note"},
    {29, "Pendraso", "Pendraso"},
    {30, "pulito + stabilità", "Pulito + stabilità"},
    {31, "pulito + stabilità e note", "Pulito + stabilità e note"},
    {32, "zodizazaza", "zodizazaza"},
    {33, "Morlo", "Morlo"},
    {34, "pulito + difetti", "Pulito + difetti"},
    {35, "Gessaro", "Gessaro"},
    {36, "Drux", "Drux"},
    {37, "Quen.", "Quen."},
    {38, "pulito pz cli", "Pulito pz cli"},
    {39, "pulito netto", "Pulito netto"},
    {40, "Braskelli", "Braskelli"},
    {41, "liscio", "liscio"},
    {55, "K", "K"},
};

// Hide boxes: new-list caption, reprint caption (nullptr: the same; "" no twin).
const char *const kParametriPlOppro[kNumOPPRO][2] = {
    {"N° pezza produttore", nullptr},
    {"Scelta", nullptr},
    {"Lunghezza Dichiarata", nullptr},
    {"Lunghezza Riscontrata", nullptr},
    {"Differenza Lunghezza", nullptr},
    {"Difetti", nullptr},
    {"Bonifici", nullptr},
    {"Netto", nullptr},
    {"Altezza totale", nullptr},
    {"Altezza utile", nullptr},
    {"Hoffaman test", "Hoffman test"},
    {"Grammatura", nullptr},
    {"Peso", nullptr},
    {"Fornitore", nullptr},
    {"Altezza utile dic.", nullptr},
    {"Altezza totale dic.", nullptr},
    {"Logo", nullptr},
    {"Data", nullptr},
    {"Numero dispo", "Dispo num."},
    {"Titolo", nullptr},
    {"Altezza totale ril.", nullptr},
    {"Altezza utile ril.", nullptr},
    {"Difetti / 100 mt", nullptr},
    {"aggiungi rapporto", "Rapporto"},
    {"intest.cliente", "int.cli"},
    {"Bagno", nullptr},
    {"Note", nullptr},
    {"DDT Consegna", "DDT consegna"},
    {"Stab.Vapore (NoL.)", ""},
    {"Mt. Netti in Yarde", nullptr},
};

const char *const kParametriPlK7[kNumK7][2] = {
    {"Difetti", "Difetti"},         {"Bonifico", "Bonifico"},
    {"Peso mtq e mtl", "Peso mtq e mtl"}, {"Note pezza", "Note pezza"},
    {"Intestazione", "Intestazione"}, {"Altezze", "Atlezza"},
    {"Scelta", "Scelta"},           {"Pannello", "Pannello"},
    {"Perc.Dif.", "Perc.Dif."},     {"Alt.Dic.", "Alt.Dic."},
    {"Note PL", "Note PL"},         {"Tot.Dic.", "Tot.Dic."},
    {"Dichiarato", "Dichiarato"},   {"Lotto e rapporto", "Lotto e rapporto"},
    {"Nr.Pezza", "Nr.Pezza"},       {"Punti", "Punti"},
};

// One index per print type: a longer array would repeat index 0.
static_assert(std::size(kParametriPlTipi) == 36);

const ParametriPlTipo *parametriPlTipo(int indice)
{
    for (const auto &t : kParametriPlTipi)
        if (t.indice == indice)
            return &t;
    return nullptr;
}

} // namespace

LatoPL latoInUso(int tab, LatoForma forma)
{
    switch (forma) {
    case LatoForma::Stretta:
        if (tab == int(SchedaPL::SelezionaPezze))
            return LatoPL::Nuova;
        if (tab == int(SchedaPL::Ristampa))
            return LatoPL::Ristampa;
        return LatoPL::Nessuno;
    case LatoForma::RistampaAltrimentiNuova:
    case LatoForma::Entrambe:
        return tab == int(SchedaPL::Ristampa) ? LatoPL::Ristampa : LatoPL::Nuova;
    }
    return LatoPL::Nessuno;
}

const std::array<int, 36> &indiciTipoStampaPL()
{
    static const std::array<int, 36> indici = [] {
        std::array<int, 36> a{};
        int i = 0;
        for (const auto &t : kParametriPlTipi)
            a[size_t(i++)] = t.indice;
        return a;
    }();
    return indici;
}

QString captionOPST(int indice)
{
    const auto *t = parametriPlTipo(indice);
    return t ? QString::fromUtf8(t->opst) : QString();
}

QString captionOPSTb(int indice)
{
    const auto *t = parametriPlTipo(indice);
    return t ? QString::fromUtf8(t->opstb) : QString();
}

QString captionOPPRO(int indice)
{
    if (indice < 0 || indice >= kNumOPPRO)
        return {};
    return QString::fromUtf8(kParametriPlOppro[indice][0]);
}

QString captionOPPROb(int indice)
{
    if (indice < 0 || indice >= kNumOPPRO)
        return {};
    const char *b = kParametriPlOppro[indice][1];
    return QString::fromUtf8(b ? b : kParametriPlOppro[indice][0]);
}

const QStringList &vociLinguaPL()
{
    static const QStringList voci{QStringLiteral("lingua predefinita"), QStringLiteral("Italiano"),
                                  QStringLiteral("Inglese"), QStringLiteral("Francese"),
                                  QStringLiteral("Tedesco"), QStringLiteral("Spagnolo")};
    return voci;
}

const QStringList &vociUnitaPL()
{
    static const QStringList voci{QStringLiteral("u.m. predefinita"), QStringLiteral("metri"),
                                  QStringLiteral("yards")};
    return voci;
}

QString captionTipoLogo(int indice)
{
    switch (indice) {
    case 0: return QStringLiteral("Logo Standard");
    case 1: return QStringLiteral("Logo_PKL_PERS1");
    case 2: return QStringLiteral("Logo_PKL_PERS2");
    case 3: return QStringLiteral("Logo_PKL_PERS3");
    default: return {};
    }
}

QString captionK7(int indice, bool ristampa)
{
    if (indice < 0 || indice >= kNumK7)
        return {};
    return QString::fromUtf8(kParametriPlK7[indice][ristampa ? 1 : 0]);
}

bool ParametriPL::spunta(const CheckPL &coppia, LatoForma forma) const
{
    if (forma == LatoForma::Entrambe)
        return spuntato(coppia.nuova) || spuntato(coppia.ristampa);
    return spuntato(valore(coppia, forma));
}

bool ParametriPL::nascondi(int indice, LatoForma forma) const
{
    if (indice < 0 || indice >= kNumOPPRO)
        return false;
    return spunta(CheckPL{oppro[size_t(indice)], opprob[size_t(indice)]}, forma);
}

int ParametriPL::linguaLayout(int linguaCliente) const
{
    int codice = linguaCliente;
    if (cmbLingua.nuova > 0)
        codice = cmbLingua.nuova - 1;
    if (cmbLingua.ristampa > 0)
        codice = cmbLingua.ristampa - 1;
    return codice;
}

int ParametriPL::linguaPerDitta() const
{
    return valore(cmbLingua, LatoForma::RistampaAltrimentiNuova) - 1;
}

QString ParametriPL::flagUnita(const QString &flagDisposizione) const
{
    switch (valore(cmbyarde, LatoForma::RistampaAltrimentiNuova)) {
    case 1: return QStringLiteral("M");
    case 2: return QStringLiteral("Y");
    // The work order's flag as the station and its labels read it: "Y"
    // stored with the blank a fixed-width column or an importer leaves
    // after it is yards there, and must not print the list in metres.
    default: return flagDisposizione.trimmed();
    }
}

int ParametriPL::logoLstf() const
{
    bool ok = false;
    const int n = lstf.trimmed().toInt(&ok);
    return ok ? n : 0;
}

int linguaClientePL(const QString &testo)
{
    const double v = regional::leadingNumber(testo);
    if (v != std::trunc(v) || v < 0 || v > 99)
        return 0;
    return int(v);
}

QDate dataListaPL(const QString &testo)
{
    const auto data = regional::parseDateTime(testo);
    return data ? data->date() : QDate();
}

std::optional<QString> nomePdfPortale(const QString &pkl, const QDate &dataLista, const QString &numeroLista,
                                      const QString &pdfalt)
{
    if (!dataLista.isValid())
        return std::nullopt;
    return nomePdfPortale(pkl, QString::number(dataLista.year()), numeroLista, pdfalt);
}

QString nomePdfPortale(const QString &pkl, const QString &anno, const QString &numeroLista, const QString &pdfalt)
{
    // rightJustified never cuts: a list number past six digits stays whole,
    // since a name without it would be one file for all such lists.
    // The year, the number and the copy's letter are a list's texts, typed
    // by hand at times: a folder separator among them would put the copy in
    // another folder (or over another file). Only the prefix names folders.
    const auto parte = [](QString t) { return t.replace(u'/', u'_').replace(u'\\', u'_'); };
    // The prefix's folders as the workstations' settings write them, "\"
    // between them as well as "/": kept as they stand, the copy would go
    // into the program folder under a name holding the backslashes, written
    // without a word, where the portal never looks.
    const QString cartelle = QString(pkl).replace(u'\\', u'/');
    const QString nome = cartelle + parte(anno.trimmed().rightJustified(4, u'0')) + u'-' +
                         parte(numeroLista.trimmed().rightJustified(6, u'0')) + parte(pdfalt.trimmed()) +
                         QStringLiteral(".pdf");
    // A setting without a folder (or none at all) means the program folder,
    // not wherever the program happened to be started from.
    return QDir::isRelativePath(nome) ? QDir(programFolder()).filePath(nome) : nome;
}

QString sqlListaPerNumero(const QString &colonne)
{
    // The spelling named first: ordered by length alone, the bare number
    // came first, and a list "12 " named as its row stores it had its twin
    // "12" of the same year reprinted, emptied or deleted in its place.
    return QStringLiteral("SELECT %1 FROM KQ04_PACKINGLIST WHERE KQ04_ANNO = ? AND KQ04_NUMERO IN (?, ?) "
                          "ORDER BY CASE WHEN KQ04_NUMERO = ? THEN 0 ELSE 1 END, LENGTH(KQ04_NUMERO), "
                          "KQ04_NUM_PACKL_KQ02")
        .arg(colonne);
}

Params parametriListaPerNumero(const QString &anno, const QString &numero)
{
    Params p{DbValue(anno.trimmed())};
    p << codiceComeSalvato(numero) << DbValue(codiceDellaChiave(numero));
    return p;
}

std::optional<QString> fileLogoPL(int optTipoLogo, const QString &logoCliente, const QString &cartellaProgramma)
{
    // The workstations kept their pictures where a file's name is read in
    // any case ("Logo.JPG" is logo.jpg, as the delivery notes find it): a
    // name found only as written would print the list without its logo.
    if (optTipoLogo <= 0) {
        // The customer parameters keep the path as it was typed there, "\"
        // between its folders as well as "/": read as one file name, it is
        // found nowhere and logo.jpg prints in the customer's place.
        const QString logo = logoCliente.trimmed().replace(u'\\', u'/');
        if (logo.isEmpty())
            return fileLogoDittaPL(cartellaProgramma);
        // A name without a folder is a file of the program folder, where the
        // workstations have always started, not of wherever this one did.
        if (QDir::isRelativePath(logo))
            return findFileNoCase(cartellaProgramma, logo);
        const QFileInfo percorso(logo);
        return findFileNoCase(percorso.path(), percorso.fileName());
    }
    const QString nome = captionTipoLogo(optTipoLogo);
    if (nome.isEmpty())
        return std::nullopt;
    const QString file = findFileNoCase(cartellaProgramma, nome + QStringLiteral(".jpg"));
    if (QFileInfo::exists(file))
        return file;
    return std::nullopt;
}

QString fileLogoDittaPL(const QString &cartellaProgramma)
{
    return findFileNoCase(cartellaProgramma, QStringLiteral("logo.jpg"));
}

} // namespace tz::reports::packinglist

#include "labels/campietichetta.h"

#include "core/codicibarre.h"
#include "core/convert.h"
#include "core/formattazione.h"
#include "core/globals.h"
#include "core/numeropezzacliente.h"
#include "core/settings.h"
#include "core/sqlzt.h"
#include "labels/layoutfile.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/quoziente.h"
#include "platform/regional.h"
#include "quality/datidispo.h"
#include "quality/scelta.h"

#include <cmath>
#include <limits>

namespace tz::labels {

using namespace Qt::StringLiterals;

namespace {

// A station field (or a setting) as a number: the one reader of typed
// numbers ("12.5" and "12,5" alike); empty or no number is 0. The fields the
// piece record keeps were refused before the label, when not numbers.
Amount ceValore(const QString &testo) { return regional::readTypedAmount(testo).value_or(Amount()); }
QString ceNumero(Amount v) { return NullInTesto(DbValue(v)); }
// Zeros in front, the last n characters kept.
QString ceZeri(const QString &testo, int n) { return (QString(n, u'0') + testo).right(n); }
QString ceModello2(Amount v) { return NumeroFormattato(v, 40, 2).trimmed(); }
QString ceModello0(Amount v) { return NumeroFormattato(v, 40, 0).trimmed(); }
// A whole number with zeros in front to the width; empty when it has more digits.
QString ceZeriIntero(qint64 v, int n)
{
    const QString s = QString::number(v < 0 ? -v : v);
    return s.size() > n ? QString() : ceZeri(s, n);
}

} // namespace

ProfiloCampiEtichetta ProfiloCampiEtichetta::ufficio()
{
    ProfiloCampiEtichetta p;
    p.prefisso333 = u"1000022537"_s;
    p.svuotaCondizionali = false;
    p.biancoDopoFigura = true;
    p.coppieENomeEsteso = true;
    p.pesoMtqVuotoZero = false;
    return p;
}

QHash<int, QString> deriveLabelFields(const IngressiEtichetta &in, const ProfiloCampiEtichetta &profilo)
{
    QHash<int, QString> out;
    // A field as it stands now: what this pass wrote, else the station's text.
    auto f = [&](int i) { return out.contains(i) ? out.value(i) : (in.campo ? in.campo(i) : QString()); };
    auto t = [&](int i) { return f(i).trimmed(); };
    auto v = [&](int i) { return ceValore(f(i)); };

    const std::optional<Amount> pesoMtq = regional::readTypedAmount(t(16));
    out[16] = pesoMtq || profilo.pesoMtqVuotoZero ? ceNumero(v(16).round(2)) : QString();
    out[63] = t(36) + u"/"_s + t(2);
    const int copie3[][2] = {{189, 42}, {190, 41}, {191, 35}, {192, 4}, {193, 21}, {194, 13}};
    for (const auto &c : copie3)
        out[c[0]] = f(c[1]);
    out[64] = t(28) + u"/"_s + t(59);
    const QString codicePezza = t(0) + ceZeri(t(10), 2) + u"B"_s + ceZeri(t(20), 2);
    out[65] = codicePezza;
    out[66] = u"*"_s + codicePezza + u"*"_s;
    out[90] = u"*"_s + ceZeri(t(41), 9) + u"*"_s;
    out[126] = out[90];
    out[162] = u"*"_s + ceZeri(t(24), 9) + u"*"_s;
    out[225] = ceZeri(t(41), 9);
    out[236] = in.ragioneSociale2;
    // The tube goes with a weighed piece: without its net weight the tube
    // alone would print as the piece's gross weight.
    out[92] = regional::readTypedAmount(t(35)) ? ceNumero(ceValore(in.pesoTubo) + v(35)) : ceNumero(Amount());
    if (t(0).size() >= 2) {
        const double numero = val(t(0).mid(2));
        QString s = QString::number(qint64(numero));
        if (t(0).size() != 7)
            s += t(0).right(1);
        out[67] = s + u" - "_s + t(10);
    } else if (profilo.svuotaCondizionali) {
        out[67] = QString();
    }
    // A piece without gross metres has no length to print: 0 less its
    // allowance, or 0 yards, would be one it does not have.
    const std::optional<Amount> lordi = regional::readTypedAmount(t(11));
    out[68] = lordi ? ceModello2(*lordi - v(13)) : QString();
    out[69] = t(0) + u" / "_s + ceZeri(t(10), 2);
    out[70] = t(10).size() < 3 ? t(0) + ceZeri(t(10), 2) : t(0) + t(10);
    out[71] = u"*"_s + t(0) + ceZeri(t(10), 2) + u"*"_s;
    out[72] = t(24);
    out[73] = u"*"_s + t(24) + u"*"_s;
    out[74] = out[73];
    out[82] = in.oggi.toString(u"dd/MM/yyyy"_s);
    out[238] = f(6);
    if (out.contains(67))
        out[240] = out[67];
    out[332] = u"*"_s + t(223) + u"*"_s;
    // Nor a gross length in centimetres: "000000" is no length of it.
    out[226] = lordi ? ceZeri(ceNumero(*lordi * Amount(100)).trimmed(), 6) + u"/R"_s + ceZeri(t(182), 9) : QString();
    out[227] = u"*R"_s + ceZeri(t(182), 9) + u"*"_s;
    out[331] = u"R"_s + ceZeri(t(182), 9);
    out[83] = t(4).left(10).trimmed();
    // Emptied rather than left with the previous piece's rest of article.
    if (t(4).size() > 10)
        out[84] = t(4).mid(10).trimmed();
    else if (profilo.svuotaCondizionali)
        out[84] = QString();
    // The customer's piece code is the piece's global number moved by
    // CodPZ: a piece without one has none, and CodPZ alone would name
    // another piece.
    const bool numerata = regional::readTypedAmount(t(41)).has_value();
    const Amount numeroBxn = v(41) + ceValore(in.codPZ);
    out[98] = numerata ? ceNumero(numeroBxn).trimmed() + u"/"_s + in.codTG : QString();
    out[99] = in.codOP;
    out[100] = QString();
    if (lordi)
        if (const auto iarde = quozienteArrotondato(*lordi, Amount::fromDouble(0.9144).value_or(Amount(1)), 2))
            out[100] = ceNumero(*iarde).trimmed();
    {
        const qint64 intero = numeroBxn.toInteger();
        const QString dieci = intero > std::numeric_limits<qint32>::max() ? QString() : ceZeriIntero(intero, 10);
        out[101] = numerata ? CodiceEan13(dieci + in.codTG) : QString();
    }
    out[103] = f(44).left(7) + u"/"_s + f(44).right(5);
    // Emptied unless the customer number is long enough to split.
    if (t(24).size() >= 11)
        out[219] = t(24).left(1) + u" "_s + ceNumero(ceValore(t(24).mid(1, 5))) + u"/"_s
                   + ceNumero(ceValore(t(24).right(3)));
    else if (profilo.svuotaCondizionali)
        out[219] = QString();
    out[106] = u"A"_s + t(24) + CifraControllo(f(24)) + u"b"_s;
    out[107] = t(24) + u" "_s + CifraControllo(f(24));
    out[109] = f(17) + CampoFisso(ceNumero(ceValore(in.difettoPrevalente)).trimmed(), 2)
               + (profilo.biancoDopoFigura ? u" "_s : QString());
    if (profilo.coppieENomeEsteso) {
        QString cifre = t(24);
        out[205] = CodiceCoppie(cifre, 0);
        out[233] = in.ragioneSocialeEx;
    }
    out[113] = CodiceEan13(ceZeri(t(41), 12));
    out[132] = u"WJ"_s + ceZeri(t(41), 7);
    out[170] = out[132];
    out[133] = ceNumero(v(30) + v(31) + v(32) + v(33));
    out[134] = lordi ? ceNumero(*lordi).trimmed() + u"D"_s + out[133] : QString();
    {
        const QDate d = QDate::fromString(in.dataDispo.trimmed(), u"dd/MM/yyyy"_s);
        if (d.isValid()) {
            out[135] = ceZeri(QString::number(d.day()), 2) + LetteraMese(Amount(d.month()))
                       + QString::number(d.year()).right(1) + ceZeri(ceNumero(v(94)).trimmed(), 2) + ceZeri(t(20), 2);
            out[136] = out[135];
        } else if (profilo.svuotaCondizionali) {
            out[135] = QString();
            out[136] = QString();
        }
    }
    out[141] = CodiceEan13(u"00012"_s + ceZeri(ceNumero(v(41)).trimmed(), 7));
    out[142] = out[141];
    const int copie47[][2] = {{143, 104}, {144, 5}, {145, 6}, {146, 11}, {147, 114}, {148, 17}, {149, 53},
                              {157, 20},  {158, 137}, {159, 139}, {160, 140}};
    for (const auto &c : copie47)
        out[c[0]] = f(c[1]);
    out[705] = ceModello2(in.bonificoT);
    out[706] = ceModello2(in.bonificoS);
    out[707] = ceModello2(in.bonificoF);
    out[708] = ceModello0(Amount(in.numeroT));
    out[709] = ceModello0(Amount(in.numeroS));
    out[710] = ceModello0(Amount(in.numeroF));
    out[330] = t(4) + u" "_s + t(6);
    // Without commercial metres the piece has no commercial length to code:
    // the four digits are left out, as for one too long for them.
    const std::optional<Amount> commerciali = regional::readTypedAmount(t(114));
    {
        const qint64 decimetri = commerciali ? (commerciali->round(1) * Amount(10)).toInteger() : 0;
        const QString quattro = commerciali ? ceZeriIntero(decimetri, 4) : QString();
        out[336] = t(7) + (t(4).endsWith(u'B') ? u"1"_s : u"B1"_s) + quattro;
    }
    out[337] = u"*"_s + out[336] + u"*"_s;
    // As the net metres (68): without gross metres, 0 less the commercial
    // metres would be a length the piece does not have; without commercial
    // metres, the difference would be the whole gross length.
    out[338] = lordi && commerciali ? ceModello2(*lordi - *commerciali) : QString();
    out[163] = u"*"_s + ceZeri(t(24), 7) + u"*"_s;
    {
        const QString record = in.origine.trimmed().left(115);
        out[173] = record.right(10).trimmed();
    }
    if (!t(4).isEmpty())
        out[172] = t(4).left(t(4).size() - 1) + t(17);
    else if (profilo.svuotaCondizionali)
        out[172] = QString();
    out[333] = profilo.prefisso333 + u"2"_s + f(0).mid(1, 6) + ceZeri(t(10), 3);
    out[334] = u"*"_s + out[333] + u"*"_s;
    out[335] = QString();
    if (v(10) >= Amount(9000)) {
        out[334] = QString();
        out[335] = u"SCARTO"_s;
    }
    out[174] = ceZeri(t(20), 3);
    out[198] = lordi ? MetriInYarde(DbValue(t(11))) : QString();
    // Nor an allowance in yards the piece does not hold: 0 yards is one.
    out[199] = regional::readTypedAmount(t(13)) ? MetriInYarde(DbValue(t(13))) : QString();
    out[239] = out[68].isEmpty() ? QString() : MetriInYarde(DbValue(t(68)));
    out[231] = u"*"_s + t(41) + u"*"_s;
    out[232] = out[231];
    const int copie68[][2] = {{904, 901}, {905, 902}, {906, 903}, {907, 104}, {908, 102}};
    for (const auto &c : copie68)
        out[c[0]] = f(c[1]);
    out[237] = v(18) > v(28) ? f(28) : f(18);
    if (f(17) == u"7")
        out[200] = t(7) + u"/S7"_s;
    else if (f(17) == u"2")
        out[200] = t(7) + u"/R8"_s;
    else
        out[200] = t(7) + u"/R"_s + t(17);
    out[918] = f(53) + u"/"_s + ceNumero(ceValore(f(24).right(4)));
    return out;
}

QString ragioneSocialeEstesa(const QString &campo1, const QString &connection)
{
    const Amount cliente = ceValore(campo1.trimmed());
    return NullInTesto(Ritorno(
        u"SELECT CG16_RAGSOANAGEX AS Ritorno FROM CG44_CLIFOR LEFT JOIN CG16_ANAGGEN "
        "ON CG16_CODICE = CG44_CODICE_CG16 WHERE CG44_TIPOCF = 0 AND CG44_DITTA_CG18 = ? AND CG44_CLIFOR = ?"_s,
        {int(globals().CodiceDitta), DbValue(cliente.wholePart())}, connection));
}

std::optional<IngressiEtichetta> leggiIngressiEtichetta(std::function<QString(int)> campo, const QString &dataDispo,
                                                        const QString &connection, const ProfiloCampiEtichetta &profilo,
                                                        QString *errore, const QString &chiavePezza)
{
    const auto fallita = [&](const QString &perche) {
        if (errore)
            *errore = perche;
        return std::nullopt;
    };
    IngressiEtichetta in;
    in.campo = campo;
    in.dataDispo = dataDispo;
    in.oggi = QDate::currentDate();
    // A zerirad.ini that stands but cannot be read (no right to it, a share
    // not reached) is no file without these keys: the labels would print the
    // gross weight without its tube and the Bessoni piece codes without
    // their offset, another piece's number.
    bool illeggibile = false;
    const ProfileFile::Parsed zerirad = LeggiIniTutto(pathZeriradIni(), &illeggibile);
    if (illeggibile)
        return fallita(u"Impossibile leggere zerirad.ini ([Zerirad] PesoTubo, [Bxn] CodPZ, CodTG, CodOP)"_s);
    in.pesoTubo = zerirad.value(u"Zerirad"_s, u"PesoTubo"_s);
    in.codPZ = zerirad.value(u"Bxn"_s, u"CodPZ"_s);
    in.codTG = zerirad.value(u"Bxn"_s, u"CodTG"_s);
    in.codOP = zerirad.value(u"Bxn"_s, u"CodOP"_s);

    // Field 0 as typed may carry blanks; the piece's rows are stored under
    // the number alone.
    const QString c0 = campo(0), c10 = campo(10).trimmed(), c24 = campo(24).trimmed(), c41 = campo(41).trimmed();
    const Amount cliente = ceValore(campo(1));
    in.ragioneSociale2 = NullInTesto(Ritorno(
        u"SELECT CG16_RAGSOANAG2 AS Ritorno FROM CG44_CLIFOR LEFT JOIN CG16_ANAGGEN "
        "ON CG16_CODICE = CG44_CODICE_CG16 WHERE CG44_TIPOCF = 0 AND CG44_DITTA_CG18 = ? AND CG44_CLIFOR = ?"_s,
        {int(globals().CodiceDitta), DbValue(cliente.wholePart())},
        connection));
    if (profilo.coppieENomeEsteso)
        in.ragioneSocialeEx = ragioneSocialeEstesa(campo(1), connection);
    // The piece's defects and origin rolls are the mill's own: a read of
    // them that fails stops the labels, which would print no allowance, no
    // prevailing defect or no roll. The accounting package's names stay
    // empty when they cannot be read: not every installation has them.
    QString letto;
    const std::optional<DifettoFrequente> prevalente = difettoPiuFrequente(connection, DbValue(ceValore(c41)), &letto);
    if (!prevalente)
        return fallita(letto);
    in.difettoPrevalente = prevalente->codice;
    const std::pair<QString, std::pair<Amount *, int *>> nature[] = {
        {u"T"_s, {&in.bonificoT, &in.numeroT}},
        {u"S"_s, {&in.bonificoS, &in.numeroS}},
        {u"F"_s, {&in.bonificoF, &in.numeroF}},
    };
    // A defect whose code keeps the blank after it an importer leaves is
    // still of its code's nature: the defect table's code as stored, looked
    // up by its index from the defect's two spellings. Of a code kept under
    // both spellings in its group, a defect goes with its own spelling's
    // row: joined to both, it counted under both natures.
    const QString natura =
        u"SELECT SUM(KQ03_BONIFICO), COUNT(*) FROM KQ03_DIFETTI INNER JOIN KQ08_TABDIFETTI ON "_s
        + inCodiceComeSalvato(u"KQ08_CODDIF"_s, u"KQ03_DIFETTO_KQ08"_s) + u" AND KQ08_GRPDIF = KQ03_GRPDIF AND "_s
        + soloLaGrafiaPropria(u"KQ08_TABDIFETTI"_s, u"KQ08_CODDIF"_s, u"KQ03_DIFETTO_KQ08"_s, u"KQ08_GRPDIF"_s)
        + u" WHERE "_s + condizioneDifettiDellaPezza() + u" AND KQ08_NATURA IN (?, ?)"_s;
    // The piece's rows under its work order as stored or with the blank an
    // importer leaves after the code, as the label's defect list reads them;
    // of a work order kept under both spellings, with a piece of this
    // progressive under each, only its own spelling's.
    const QString dispoPezza = chiavePezza.isEmpty() ? c0.trimmed() : chiavePezza;
    const Params chiave = parametriDifettiDellaPezza(dispoPezza, DbValue(ceValore(c10)));
    for (const auto &n : nature) {
        Query q(connectionOrMain(connection));
        // A nature typed with a blank after it ("T ") is that nature.
        if (!q.exec(natura, chiave + codiceComeSalvato(n.first)))
            return fallita(q.lastError());
        if (q.next()) {
            *n.second.first = NullInValuta(q.value(0));
            *n.second.second = int(NullInValuta(q.value(1)).wholePart());
        }
    }
    // A customer piece number announced twice: the roll announced first, as
    // the station's press takes it, whatever order the engine keeps rows in.
    // The number as the press matches it: one stored with blanks is the same.
    // Its work order as typed or with the blank after it an importer
    // leaves, as the origin-serial search shows the rows.
    // The rolls kept under the piece's own spelling of the code first; of a
    // work order kept under both spellings, the other's rolls are another
    // work order's and never this piece's.
    Params origine{c24};
    origine << codiceComeSalvato(dispoPezza) << parametriSpellingDellaDispo(dispoPezza)
            << DbValue(codiceDellaChiave(dispoPezza));
    Query q(connectionOrMain(connection));
    if (!q.exec(u"SELECT KQ21_ORIGINE FROM KQ21_PEZZEORIGINE WHERE "_s + stessoNumeroPezza(u"KQ21_NUMPEZCLI_KQ02"_s)
                    + u" AND KQ21_DISPNUM_KQ01 IN (?, ?) AND "_s + condizioneSpellingDellaDispo(u"KQ21_DISPNUM_KQ01"_s)
                    + u" ORDER BY CASE WHEN KQ21_DISPNUM_KQ01 = ? THEN 0 ELSE 1 END, KQ21_ID"_s,
                origine))
        return fallita(q.lastError());
    if (q.next())
        in.origine = NullInTesto(q.value(0));
    return in;
}

} // namespace tz::labels

#include "pieces/ristampaetichette.h"

#include "core/convert.h"
#include "core/formattazione.h"
#include "core/frmgestionestampe.h"
#include "core/globals.h"
#include "core/settings.h"
#include "core/sqlzt.h"
#include "core/versionepezza.h"
#include "labels/campietichetta.h"
#include "labels/labelentries.h"
#include "labels/labeloutput.h"
#include "labels/mappadifetti.h"
#include "labels/stampacartellino.h"
#include "pieces/documentiristampa.h"
#include "pieces/editcampi.h"
#include "pieces/frmstampacartdati.h"
#include "pieces/regradeufficio.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/printers.h"
#include "platform/regional.h"
#include "quality/clinorm.h"
#include "quality/criterinorma.h"
#include "quality/norma.h"
#include "quality/rigadifetto.h"
#include "quality/testi.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace tz::pieces {

using namespace Qt::StringLiterals;

namespace {

struct CampoLegato {
    int indice;
    bool dispo; // KQ01_Schede, else KQ02_Pezze
    const char *colonna;
};

// The office form's fields bound to the work order and the piece that no
// box of the form shows, laid over those of its frames (testiCampiPezza,
// testiCampiDispo): the label's fixed ones among them (the composition and
// destination, 48 and 62, and the length and weight units of the
// captions, [UML] and [UMP], 128 and 129).
const CampoLegato kCampiUfficio[] = {
    {55, true, "KQ01_ALTFIT"},     {44, true, "KQ01_ORDINE"},     {53, true, "KQ01_DISPOCLI"},
    {102, true, "KQ01_RD2"},       {104, true, "KQ01_RD1"},       {137, true, "KQ01_AGENTE"},
    {139, true, "KQ01_TXT2"},      {140, true, "KQ01_TXT3"},      {182, true, "KQ01_RD3"},
    {48, true, "KQ01_COMPOSIZ"},   {62, true, "KQ01_CODDES"},     {128, true, "KQ01_FLAG2"},
    {129, true, "KQ01_FLAG3"},
    {901, false, "KQ02_RP1"},      {902, false, "KQ02_RP2"},      {903, false, "KQ02_RP3"},
};

// A layout number as a slot or a setting holds it: rounded; 0 when none.
int numeroLayout(const QString &testo)
{
    return int(std::lround(regional::readTypedAmount(testo.trimmed()).value_or(Amount()).toDouble()));
}

QDate dataDi(const QString &testo)
{
    const QString t = testo.trimmed();
    QDate d = QDate::fromString(t.left(10), u"dd/MM/yyyy"_s);
    if (!d.isValid())
        d = QDate::fromString(t.left(10), u"yyyy-MM-dd"_s);
    return d;
}

struct Etichetta {
    int layout = 0;
    QString chiave;      // empty: the current printer
    bool fineDocumento = false;
};

// The map's fields from the label's, its rows those of the piece at the
// key it was loaded from: field 0 shows the work order trimmed, and of an
// order kept under both spellings ("2400001" and "2400001 ") the trimmed
// code would find the other spelling's piece of the same progressive.
labels::SorgenteMappa sorgenteMappaDellaPezza(const labels::LabelData &data, const RichiestaRistampa &r)
{
    labels::SorgenteMappa s = labels::sorgenteMappaDaEtichetta(data, r.lingua);
    s.dispo = r.dispo;
    return s;
}

} // namespace

std::optional<PezzaRistampa> leggiPezzaRistampa(const QString &dispo, Amount progressivo, const QString &connection,
                                                QString *errore, Amount numero)
{
    Query qp(connection);
    const bool perNumero = numero > Amount();
    if (!qp.exec(u"SELECT * FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s
                     + (perNumero ? u" AND KQ02_NUM_PEZZA = ?"_s : QString()),
                 perNumero ? Params{dispo, DbValue(progressivo), numero} : Params{dispo, DbValue(progressivo)})) {
        if (errore)
            *errore = qp.lastError();
        return std::nullopt;
    }
    if (!qp.next())
        return std::nullopt;
    Query qd(connection);
    // The work order under the piece's own spelling of the code, else the
    // other one (the one blank an importer leaves after it, or its lack):
    // where both stand, the one that sorts first is another work order.
    Params chiavi = codiceComeSalvato(dispo);
    chiavi << DbValue(dispo);
    if (!qd.exec(u"SELECT * FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 IN (?, ?) "
                 "ORDER BY CASE WHEN KQ01_COD_NUMERO_KQ02 = ? THEN 0 ELSE 1 END, KQ01_COD_NUMERO_KQ02"_s,
                 chiavi)) {
        if (errore)
            *errore = qd.lastError();
        return std::nullopt;
    }
    const bool haDispo = qd.next();
    PezzaRistampa p;
    // Every field the form binds to the piece and to the work order, as the
    // form shows it: a layout may place any of them.
    auto riga = [](const Query &q) {
        QHash<QString, DbValue> r;
        for (int i = 0; i < q.columnCount(); ++i)
            r.insert(q.columnName(i).toUpper(), q.value(i));
        return r;
    };
    p.campi = testiCampiPezza(riga(qp));
    if (haDispo) {
        const QHash<int, QString> dispoCampi = testiCampiDispo(riga(qd));
        for (auto it = dispoCampi.begin(); it != dispoCampi.end(); ++it)
            p.campi[it.key()] = it.value();
    }
    // The number as field 0 shows it: the key of a piece kept with the
    // blank an importer leaves after the code carries that blank.
    p.campi[0] = dispo.trimmed();
    for (const CampoLegato &c : kCampiUfficio) {
        const QString col = QString::fromLatin1(c.colonna);
        if (c.dispo)
            p.campi[c.indice] = haDispo ? NullInTesto(qd.value(col)) : QString();
        else
            p.campi[c.indice] = NullInTesto(qp.value(col));
    }
    // The care code is read place by place (washing, ironing, dry
    // cleaning), and an importer keeps it as the customer's file has it: a
    // blank is a place with no symbol, and trimmed it would move the next
    // characters into places not theirs (" 31" read as "do not wash").
    if (haDispo)
        p.campi[139] = testoComeSalvato(qd.value(u"KQ01_TXT2"_s));
    if (haDispo) {
        const QDate d = dataDi(NullInTesto(qd.value(u"KQ01_DATA"_s)));
        p.dataDispo = d.isValid() ? d.toString(u"dd/MM/yyyy"_s) : NullInTesto(qd.value(u"KQ01_DATA"_s));
        p.cliente = NullInTesto(qd.value(u"KQ01_CLIENTE"_s));
        // As stored, the importer's blank kept: of a norm kept under both
        // spellings, the work order's own.
        p.norma = testoComeSalvato(qd.value(u"KQ01_NORMA"_s));
        p.yarde = dispoInYarde(qd.value(u"KQ01_FLAG2"_s));
    }
    // The net metres the form keeps beside the gross metres and the
    // allowance, by the form's own rule.
    p.campi[52] = metriNettiEtichetta(qp.value(u"KQ02_MT_LORDI"_s), qp.value(u"KQ02_BONIFICO"_s)).value_or(QString());
    p.sospesa = NullInTesto(qp.value(u"KQ02_SOSP"_s));
    if (!qp.value(u"KQ02_PESOMTQ"_s).isNull())
        p.pesoMtq = NullInValuta(qp.value(u"KQ02_PESOMTQ"_s));
    p.rapporto = qp.value(u"KQ02_RAPPORTO"_s);
    p.versione = versionePezza(qp.value(colonnaVersionePezza()));
    return p;
}

QHash<int, QString> campiRistampa(const labels::IngressiEtichetta &in, bool qvd)
{
    QHash<int, QString> out = labels::deriveLabelFields(in, labels::ProfiloCampiEtichetta::ufficio());
    if (qvd) {
        const QString c902 = in.campo ? in.campo(902) : QString();
        const QDate d = dataDi(in.campo ? in.campo(130) : QString());
        // An inspection date that is no date leaves the field as it was.
        if (c902.trimmed().isEmpty())
            out[922] = QString();
        else if (d.isValid())
            out[922] = d.toString(u"dd/MM/yyyy"_s);
    }
    return out;
}

QString RistampaEtichette::stampanteDellaChiave(const QString &chiave)
{
    const QString s = stampanteAbbinata(LeggiMappaStampanti().righe, chiave, CurrentPrinter::installed());
    if (s.isEmpty() && !labels::LabelOutput::cartellaPdf().isEmpty())
        return chiave;
    return s;
}

QString RistampaEtichette::rifiutoMappaStampanti(const QStringList &chiavi)
{
    // Labels on the current printer, or going to the PDF folder, look for
    // no printer in the map.
    if (std::all_of(chiavi.begin(), chiavi.end(), [](const QString &k) { return k.isEmpty(); })
        || !labels::LabelOutput::cartellaPdf().isEmpty())
        return {};
    const QString perche = mappaStampantiNonLetta();
    if (perche.isEmpty())
        return {};
    return u"Impossibile leggere "_s + perche + u": la stampante delle etichette non è nota, nessuna etichetta stampata"_s;
}

QString RistampaEtichette::chiavePdf() { return u"Stamp099"_s; }

QString RistampaEtichette::messaggioStampante(const QString &chiave)
{
    return u"Nessuna stampante installata abbinata alla chiave "_s + chiave
           + u" in QzPrinters.ini: nessuna etichetta stampata"_s;
}

QString RistampaEtichette::messaggioPezzaAssente(const QString &dispo, Amount progressivo)
{
    return u"La pezza "_s + NullInTesto(DbValue(progressivo)) + u" della dispo "_s + dispo.trimmed()
           + u" non esiste più: nessuna etichetta stampata"_s;
}

QString RistampaEtichette::messaggioPezzaCambiataIntanto(const QString &dispo, Amount progressivo)
{
    return u"La pezza "_s + NullInTesto(DbValue(progressivo)) + u" della dispo "_s + dispo.trimmed()
           + u" è stata salvata da un'altra postazione mentre si preparava l'etichetta: nessuna etichetta stampata. "
             "Ristampare per stampare i dati registrati."_s;
}

QString RistampaEtichette::messaggioClienteAssente()
{
    return u"Si è verificato un errore: cliente inesistente o non specificato"_s;
}

QString RistampaEtichette::zerirad(const QString &s, const QString &k) const
{
    return m_a.zerirad ? m_a.zerirad(s, k) : LeggiIni(pathZeriradIni(), s, k);
}

QString RistampaEtichette::azioni(const QString &s, const QString &k) const
{
    return m_a.azioni ? m_a.azioni(s, k) : LeggiIni(u"azioni.ini"_s, s, k);
}

std::optional<PezzaRistampa> RistampaEtichette::pezzaConCampi(const RichiestaRistampa &r, QHash<int, QString> &campi,
                                                             QString *errore) const
{
    // The piece as stored now: the form may show one deleted meanwhile.
    QString lettura;
    std::optional<PezzaRistampa> pezza = leggiPezzaRistampa(r.dispo, r.progressivo, m_conn, &lettura, r.numero);
    if (!pezza) {
        if (errore)
            *errore = lettura.isEmpty() ? messaggioPezzaAssente(r.dispo, r.progressivo) : lettura;
        return std::nullopt;
    }
    auto campo = [&](int i) { return pezza->campi.value(i); };
    QString illeggibile;
    std::optional<labels::IngressiEtichetta> letti = labels::leggiIngressiEtichetta(
        campo, pezza->dataDispo, m_conn, labels::ProfiloCampiEtichetta::ufficio(), &illeggibile, r.dispo);
    if (!letti) {
        if (errore)
            *errore = u"Lettura dei dati dell'etichetta della pezza non riuscita: "_s + illeggibile;
        return std::nullopt;
    }
    labels::IngressiEtichetta &in = *letti;
    if (m_a.oggi)
        in.oggi = *m_a.oggi;
    campi = pezza->campi;
    const QHash<int, QString> derivati = campiRistampa(in, r.qvd);
    for (auto it = derivati.begin(); it != derivati.end(); ++it)
        campi[it.key()] = it.value();
    return pezza;
}

std::optional<DifettiUfficio> RistampaEtichette::difettiEtichetta(const RichiestaRistampa &r, QString *errore) const
{
    // The form's own defect list and legends, of both faces, as the labels
    // print them: a back-side row begins with "R", a hidden defect's row
    // ends in "*****".
    OpzioniDifettiUfficio opzioni;
    opzioni.faccia = FacciaDifetti::Tutte;
    opzioni.stampa = true;
    opzioni.lingua = r.lingua;
    QString lettura;
    std::optional<DifettiUfficio> lista = caricaDifettiUfficio(r.dispo, r.progressivo, opzioni, m_conn, &lettura);
    // A list that cannot be read or built would print as a piece without
    // defects: no table, no legend, no rows on the second copy.
    if (!lista && errore)
        *errore = u"Lettura dei dati dell'etichetta della pezza non riuscita: "_s + lettura;
    return lista;
}

std::optional<labels::SorgenteMappa> RistampaEtichette::sorgenteMappa(const RichiestaRistampa &r,
                                                                     QString *errore) const
{
    labels::LabelData data;
    if (!pezzaConCampi(r, data.campi, errore))
        return std::nullopt;
    const std::optional<DifettiUfficio> lista = difettiEtichetta(r, errore);
    if (!lista)
        return std::nullopt;
    data.legenda = lista->legenda;
    data.legenda2 = lista->legenda2;
    return sorgenteMappaDellaPezza(data, r);
}

EsitoRistampa RistampaEtichette::esegui(const RichiestaRistampa &r)
{
    EsitoRistampa e;
    auto rifiuta = [&](const QString &m) {
        e.ok = false;
        e.messaggio = m;
        return e;
    };

    // The piece and its label fields.
    QString errore;
    const std::optional<PezzaRistampa> pezza = pezzaConCampi(r, e.campi, &errore);
    if (!pezza)
        return rifiuta(errore);

    // Customer parameters and norm: without them nothing prints.
    // A customer that names no customer has none: those kept under code 0
    // are nobody's.
    // A read that fails is said as such: taken for parameters or a norm
    // that are not there, the clerk would go and add what is stored.
    const auto illeggibile = [&](const QString &errore) {
        return rifiuta(u"Lettura dei dati dell'etichetta della pezza non riuscita: "_s + errore);
    };
    const int64_t cliente = codiceDelCliente(pezza->cliente);
    if (cliente <= 0)
        return rifiuta(messaggioClienteAssente());
    {
        Query q(connectionOrMain(m_conn));
        if (!q.exec(u"SELECT COUNT(*) FROM KQ12_CLINORM WHERE KQ12_CodCli_KQ01 = ?"_s,
                    {DbValue(Amount(static_cast<long long>(cliente)))}) || !q.next())
            return illeggibile(q.lastError());
        if (NullInValuta(q.value(0)) <= Amount())
            return rifiuta(messaggioClienteAssente());
    }
    labels::LabelData data;
    QString erroreNorma;
    if (!labels::caricaNormaEtichetta(data, pezza->norma, m_conn, &erroreNorma) || !data.normaTrovata)
        return erroreNorma.isEmpty() ? rifiuta(labels::messaggioNormaAssente()) : illeggibile(erroreNorma);
    std::array<SlotRistampa, 5> slot;
    QString psp, codiceNorma;
    {
        // The norm the labels were drawn under: of one kept under both
        // spellings, the work order's own slots, not the other's.
        Query q(m_conn);
        if (!selezionaNorma(q, pezza->norma))
            return illeggibile(q.lastError());
        if (!q.next())
            return rifiuta(labels::messaggioNormaAssente());
        for (int i = 0; i < 5; ++i) {
            slot[size_t(i)].layout = NullInTesto(q.value(u"KQ11_carte%1"_s.arg(i + 1)));
            slot[size_t(i)].stampante = NullInTesto(q.value(u"KQ11_st%1"_s.arg(i + 1)));
            slot[size_t(i)].spuntato = r.spuntati[size_t(i)];
            slot[size_t(i)].visibile = r.visibili[size_t(i)];
        }
        psp = NullInTesto(q.value(u"KQ11_PSP"_s)).trimmed();
        codiceNorma = NullInTesto(q.value(u"KQ11_Codice_KQ12"_s));
    }

    QStringList codiciSalvati; // each row's code as stored
    {
        QString lettura;
        const std::optional<DifettiUfficio> lista = difettiEtichetta(r, &lettura);
        if (!lista)
            return rifiuta(lettura);
        codiciSalvati = lista->codici;
        data.righeDifetti = lista->righe;
        data.legenda = lista->legenda;
        data.legenda2 = lista->legenda2;
    }
    // Each row's allowance by the norm, as BonificoDifetto gives it (0 for a
    // hidden defect): the list's allowance column under BonNoDec = "S" and
    // the second copy's. Without the norm's criteria no row has one.
    // Criteria, descriptions and the first width that cannot be read are
    // said as such: taken for none, the label would print without
    // allowances, with bare codes, or with its map scaled by another width.
    bool criteriIlleggibili = false;
    if (const std::optional<CriteriNorma> criteri = caricaCriteriNorma(pezza->norma, m_conn, &criteriIlleggibili)) {
        for (qsizetype i = 0; i < data.righeDifetti.size(); ++i) {
            // A component mark allows nothing. On the back its row is headed
            // by the back's R, which hides its COM from the row's own test:
            // read so it was a defect running from its metre to its number.
            tz::RigaDifetto salvato;
            salvato.codice = codiciSalvati.value(i);
            data.bonificiRiga.push_back(salvato.tipo() == TipoRiga::Componente
                                            ? Amount()
                                            : bonificoDifettoUfficio(data.righeDifetti.at(i), *criteri,
                                                                     pezza->rapporto));
        }
    } else if (criteriIlleggibili) {
        return illeggibile(u"criteri della norma non letti"_s);
    } else {
        for (qsizetype i = 0; i < data.righeDifetti.size(); ++i)
            data.bonificiMancanti.append(int(i));
    }
    if (!labels::caricaTabellaDifetti(data, m_conn))
        return illeggibile(u"descrizioni dei difetti non lette"_s);
    data.mappaturaSenzaDifetti = r.mappaSenzaDifetti;
    data.lingua = r.lingua;
    data.yarde = r.yarde;
    data.noNote = r.noNote;
    if (const auto numero = regional::readTypedAmount(e.campi.value(41).trimmed())) {
        const std::optional<double> larghezza = labels::primaLarghezzaPezza(*numero, m_conn);
        if (!larghezza)
            return illeggibile(u"prima lettura dell'altezza non letta"_s);
        data.primaLarghezza = *larghezza;
    }

    // The note with its comment codes spelled out in the label's language:
    // one that cannot be read would print with its codes dropped.
    {
        QString lettura;
        const std::optional<QString> descritto =
            DescrizioneCommentoLetta(e.campi.value(21).trimmed(), data.lingua, m_conn, &lettura);
        const std::optional<QString> descrittoAcapo =
            descritto ? DescrizioneCommentoLetta(AcapoInSpazi(e.campi.value(21)).trimmed(), data.lingua, m_conn,
                                                 &lettura)
                      : std::nullopt;
        if (!descritto || !descrittoAcapo)
            return rifiuta(u"Lettura dei dati dell'etichetta della pezza non riuscita: "_s + lettura);
        data.commentoDescritto = *descritto;
        data.commentoDescrittoAcapo = *descrittoAcapo;
    }

    // Which labels, on which printers.
    QList<Etichetta> piano;
    if (r.index == 0 && !r.qvd) {
        for (const SlotRistampa &s : slot)
            if (s.stampabile())
                piano.append({numeroLayout(s.layout), labels::chiaveStampante(s.stampante), false});
    } else if (r.index == 0 && r.lblstato == u"QAXscelta") {
        // Closed without a choice: no label, rather than layout 0 or the
        // number chosen last in another dialog.
        const std::optional<int> scelta = m_a.scegliCarte ? m_a.scegliCarte() : std::optional<int>(0);
        if (!scelta)
            return rifiuta(u"Nessun cartellino scelto: nessuna etichetta stampata"_s);
        const int n = *scelta;
        piano.append({n, labels::chiaveStampante(QString::number(n)), false});
    } else if (r.index == 0) {
        const std::optional<int> scelta = m_a.scegliStampante ? m_a.scegliStampante() : std::optional<int>(0);
        if (!scelta)
            return rifiuta(u"Nessuna stampante scelta: nessuna etichetta stampata"_s);
        const int p = *scelta;
        const QString chiave = labels::chiaveStampante(QString::number(p));
        // The destination's labels are named in azioni.ini: one there but
        // not to be read would name none, and the piece be marked printed
        // with nothing printed.
        if (!m_a.azioni) {
            bool azioniIlleggibile = false;
            LeggiIniTutto(u"azioni.ini"_s, &azioniIlleggibile);
            if (azioniIlleggibile)
                return illeggibile(u"azioni.ini non letto"_s);
        }
        const QString destinazione = e.campi.value(901).trimmed().left(2);
        const int c1 = numeroLayout(azioni(destinazione, u"Cartellino"_s));
        const int c2 = numeroLayout(azioni(destinazione, u"Cartellino2"_s));
        const int c3 = numeroLayout(azioni(destinazione, u"Cartellino3"_s));
        if (c1 > 0)
            piano.append({c1, chiave, true});
        if (c2 > 0 && !data.righeDifetti.isEmpty())
            piano.append({c2, chiave, true});
        if (c3 > 0)
            piano.append({c3, chiave, true});
        if (NullInValuta(DbValue(codiceNorma.trimmed())) == Amount(11))
            piano.append({11, chiave, true});
    } else if (r.index == 99) {
        for (const SlotRistampa &s : slot)
            if (s.stampabile())
                piano.append({numeroLayout(s.layout), chiavePdf(), true});
    } else {
        int layout = 0;
        if (psp == u"BSK")
            layout = 499;
        else {
            const int bis = numeroLayout(zerirad(u"Mappatura"_s, u"EtichettaBis"_s));
            layout = r.mappaSenzaDifetti && bis > 0 ? bis : numeroLayout(zerirad(u"Mappatura"_s, u"Etichetta"_s));
        }
        piano.append({layout, QString(), false});
    }

    // Every printer is checked before anything is stored or drawn. The map
    // there but not to be read names no printer: the labels would go to the
    // current one, so it is said as it is, not as a key without a printer.
    {
        QStringList chiavi;
        for (const Etichetta &et : piano)
            chiavi << et.chiave;
        if (const QString rifiuto = rifiutoMappaStampanti(chiavi); !rifiuto.isEmpty())
            return rifiuta(rifiuto);
    }
    for (const Etichetta &et : piano) {
        if (et.chiave.isEmpty())
            continue;
        const QString stampante = m_a.stampanteDaChiave ? m_a.stampanteDaChiave(et.chiave)
                                                        : stampanteDellaChiave(et.chiave);
        if (stampante.isEmpty())
            return rifiuta(messaggioStampante(et.chiave));
    }

    // Every layout is read before anything is stored or drawn: a file that
    // cannot be read, a slot naming a layout it does not have or a layout
    // beyond the page draws no label, while the piece would be marked
    // printed and the reprint said done.
    {
        const labels::LayoutFile &file = labels::LayoutFile::program();
        for (const Etichetta &et : piano)
            if (const QString rifiuto = DocumentiRistampa::rifiutoLayout(file, et.layout); !rifiuto.isEmpty())
                return rifiuta(rifiuto);
    }

    // The defect counts stand where each layout puts them (ContaDif "S",
    // ContaDifX, ContaDifY). They are read before anything is stored or
    // drawn: a read that fails would print the label with no counts, as
    // for a piece without defects.
    QHash<int, std::optional<labels::ContaDifettiEtichetta>> conteDifetti;
    const std::optional<Amount> numeroPezza = regional::readTypedAmount(e.campi.value(41).trimmed());
    for (const Etichetta &et : piano) {
        const labels::LayoutSection layout = labels::LayoutFile::program().layout(et.layout);
        if (conteDifetti.contains(et.layout) || layout.text(u"ContaDif"_s) != u"S" || !numeroPezza)
            continue;
        labels::LabelData conte;
        if (!labels::caricaContaDifetti(conte, numeroPezza->round(0, Rounding::HalfEven), layout, m_conn))
            return illeggibile(u"conteggio dei difetti non letto"_s);
        conteDifetti.insert(et.layout, conte.contaDifetti);
    }
    // The grade in the norm's notation, before anything is stored: a norm
    // that cannot be read would print the grade as stored ("2" where the
    // customer reads "B").
    data.campi = e.campi;
    if (!labels::caricaSceltaNorma(data, m_conn))
        return illeggibile(u"notazione della scelta non letta dalla norma"_s);

    // The maps the layouts name (their Mappa key), read before anything is
    // stored and drawn from what was read: rows that cannot be read would
    // leave the label without its map, or the map alone unprinted, while
    // the piece is marked printed and the reprint says it was done.
    const labels::SorgenteMappa mappa = sorgenteMappaDellaPezza(data, r);
    auto mappe = std::make_shared<std::map<labels::MappaDelLayout, labels::DatiMappa>>();
    for (const Etichetta &et : piano) {
        const labels::MappaDelLayout m =
            labels::mappaDelLayout(labels::LayoutFile::program().layout(et.layout).text(u"Mappa"_s));
        if (m == labels::MappaDelLayout::Nessuna || mappe->count(m))
            continue;
        QString errore;
        labels::DatiMappa dati = labels::raccogliDatiMappa(mappa, labels::profiloMappaUfficio(m), m_conn, &errore);
        if (!errore.isEmpty())
            return illeggibile(u"mappa dei difetti non letta ("_s + errore + u")"_s);
        // A layout that is the map alone prints nothing at all for a piece
        // without gross metres or without a width (no scale along it or
        // across): said, as the map button says it, rather than marked
        // printed. Beside a label the map is left out silently, as
        // everywhere.
        const labels::MappaEsito previsto = labels::esitoDeiDati(dati);
        if (m == labels::MappaDelLayout::Mappa
            && (previsto.stato == labels::StatoMappa::SenzaLunghezza
                || previsto.stato == labels::StatoMappa::SenzaLarghezza))
            return rifiuta(previsto.messaggio);
        mappe->emplace(m, std::move(dati));
    }

    // The order-and-piece box is the installation's, whatever the workplace:
    // the office labels carry it where the station's do. A TarnoZT.ini there
    // but not to be read would print every label without it, the piece
    // marked printed: said before anything is stored.
    {
        bool tarnoIlleggibile = false;
        const ProfileFile::Parsed tarno = LeggiIniTutto(pathTarnoIni(), &tarnoIlleggibile);
        if (tarnoIlleggibile)
            return illeggibile(u"TarnoZT.ini non letto ("_s + pathTarnoIni() + u")"_s);
        data.infoPezzaY = tarno.value(u"Varie"_s, u"InfoPezzaY"_s);
    }

    // The one write: the "Stampata" flag, and the weight per square metre as
    // field 16 now shows it (to the hundredth). No row changed: the piece
    // went meanwhile.
    // The write moves the piece's save count: a caller that still held the
    // stored count goes on with the one the write leaves, so that its next
    // save is no clash with itself.
    {
        Transaction tx(connectionOrMain(m_conn));
        auto nonSalvato = [&](const QString &errore) {
            tx.rollback();
            return rifiuta(u"Pezza "_s + NullInTesto(DbValue(r.progressivo)) + u" della dispo "_s + r.dispo.trimmed()
                           + u": flag Stampata non salvato ("_s + errore + u")"_s);
        };
        const VersioneRegistrata v = controllaVersionePezza(tx, r.dispo, r.progressivo, r.numero, r.versione);
        if (v.stato == StatoVersionePezza::Errore)
            return nonSalvato(tx.lastError());
        if (v.stato == StatoVersionePezza::Assente) {
            tx.rollback();
            return rifiuta(messaggioPezzaAssente(r.dispo, r.progressivo));
        }
        // The labels were worked out from the piece and its defects as
        // read above: stored since, they would print the old length or
        // defects, and the flag's write would put back the weight read.
        if (v.registrata != pezza->versione) {
            tx.rollback();
            return rifiuta(messaggioPezzaCambiataIntanto(r.dispo, r.progressivo));
        }
        const DbValue peso = pezza->pesoMtq ? DbValue(pezza->pesoMtq->round(2)) : DbValue();
        // The box as the caller loaded it is no edit of the flag: written
        // back, it would undo the mark another workplace set or took off
        // since. The flag then stays as stored (read with the count above).
        const bool registrata = pezza->sospesa.trimmed().toUpper() == u"S";
        bool sospesa = r.sospesaCaricata && r.sospesa == *r.sospesaCaricata ? registrata : r.sospesa;
        // A run that draws no label (no slot printable) marks no piece
        // printed: the box ticked over an unmarked piece leaves it unmarked.
        if (piano.isEmpty() && !registrata)
            sospesa = false;
        // Unticked is empty text, never Null: the lists that look for the
        // pieces not yet printed (KQ02_SOSP <> 'S') leave Null rows out.
        if (!tx.exec(u"UPDATE KQ02_PEZZE SET KQ02_SOSP = ?, KQ02_PESOMTQ = ? "
                     "WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s,
                     {sospesa ? u"S"_s : u""_s, peso, r.dispo, DbValue(r.progressivo)}))
            return nonSalvato(tx.lastError());
        e.sospesa = sospesa;
        std::optional<int64_t> versione;
        if (r.versione && v.stato == StatoVersionePezza::Attuale)
            versione = versioneScritta(tx, r.dispo, r.progressivo);
        if (!tx.commit())
            return rifiuta(u"Pezza "_s + NullInTesto(DbValue(r.progressivo)) + u" della dispo "_s + r.dispo.trimmed()
                           + u": flag Stampata non salvato ("_s + tx.lastError() + u")"_s);
        e.versione = versione;
    }

    labels::AgganciEtichetta agganci;
    // Each map drawn from the rows read before the flag was stored.
    auto disegna = [mappe](labels::PrinterObject &p, labels::MappaDelLayout m) {
        const auto d = mappe->find(m);
        return d == mappe->end() ? labels::MappaEsito{} : labels::disegnaMappaUfficio(p.canvas(), d->second, m);
    };
    // The maps draw straight on the canvas. The map that shares its sheet
    // with the label opens the label's page first, else the label would
    // begin a page of its own after the map's and the two come out apart.
    // The map that is a document of its own ends it on the surface too, so
    // that the next label on that printer starts the next job.
    // That map opens the printer's page as the layout turned it (POrient),
    // as the station's does, and only when it has something to draw: a map
    // left out sends no blank sheet.
    agganci.mappaDifetti = [mappe](labels::PrinterObject &p) {
        const auto d = mappe->find(labels::MappaDelLayout::Mappa);
        if (d == mappe->end() || !labels::esitoDeiDati(d->second).drawn())
            return;
        p.beginPage();
        if (labels::disegnaMappaUfficio(p.canvas(), d->second, labels::MappaDelLayout::Mappa).drawn())
            p.endDoc();
    };
    // The legend lines the map's picture cannot hold are handed back: they
    // follow the label on a page of their own rather than being lost.
    struct SeguitoMappa {
        std::vector<labels::LineaLegenda> righe;
        const labels::ProfiloMappa *profilo = nullptr;
    };
    const auto seguito = std::make_shared<SeguitoMappa>();
    agganci.mappaDifettiOK = [disegna, seguito](labels::PrinterObject &p) {
        p.beginPage();
        seguito->righe = disegna(p, labels::MappaDelLayout::MappaOK).seguito;
        seguito->profilo = &labels::profili::ufficioOK();
    };
    agganci.mappaDifettiA4 = [disegna, seguito](labels::PrinterObject &p) {
        p.beginPage();
        seguito->righe = disegna(p, labels::MappaDelLayout::MappaA4).seguito;
        seguito->profilo = &labels::profili::ufficioA4();
    };

    for (const Etichetta &et : piano) {
        labels::PrinterObject *dest = m_a.superficie ? m_a.superficie(et.chiave) : nullptr;
        e.stampate << QString::number(et.layout) + u"@"_s + et.chiave;
        if (!dest)
            continue;
        labels::LabelData dati = data;
        dati.contaDifetti = conteDifetti.value(et.layout);
        // Two slots may name one printer, and no document ends between the
        // slots: each label takes a page of its own in that document rather
        // than being printed over the label before it.
        if (dest->begun())
            dest->newPage();
        // The legend's page comes before the document ends, also when the
        // label's second copy (Doppia) is the one that ends it.
        const auto seguitoMappa = [seguito](labels::PrinterObject &p) {
            if (!seguito->righe.empty())
                labels::disegnaSeguitoMappa(p.canvas(), seguito->righe, *seguito->profilo);
            seguito->righe.clear();
        };
        dest->primaDellaFine(seguitoMappa);
        labels::ufficio::PrintEtichetta(et.layout, 10, 10, dati, *dest, agganci);
        if (!dest->ended()) {
            seguitoMappa(*dest);
            dest->primaDellaFine({});
        }
        seguito->righe.clear();
        if (et.fineDocumento)
            dest->endDoc();
    }
    e.ok = true;
    return e;
}

} // namespace tz::pieces

#include "exchange/import/formati_nuvra.h"

#include "core/convert.h"
#include "core/settings.h"
#include "exchange/import/formati.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/db/testodigitato.h"
#include "platform/profilefile.h"
#include "platform/programfolder.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <memory>

namespace tz::importazione {

using namespace Qt::StringLiterals;
using records::CampoLettura;
using records::Lettura;
using records::Rifila;
using records::SeVuoto;

namespace {

// A numeric field; blank reads 0 unless `seVuoto` says otherwise.
CampoLettura jcNumero(const QString &nome, int da, int larghezza, Lettura lettura, int divisore = 1,
                      const QString &colonna = {}, SeVuoto seVuoto = SeVuoto::Zero)
{
    return records::campoNumero(nome, da, larghezza, lettura, divisore, seVuoto, colonna);
}

// The field's text exactly as it stands in the record (Letto::campo trims).
QString jcGrezzo(const Letto &l, QStringView nome)
{
    const DbValue v = l.record.valore(nome);
    return v.isText() ? v.text() : QString();
}

QString jcTestoColonna(const RecordValues &v, const QString &colonna)
{
    const DbValue d = recordValue(v, colonna);
    return testoComeSalvato(d);
}

// A text read or looked up that is missing is stored as the empty text,
// never as Null.
QString jcTesto(const QString &t)
{
    return testoNonNullo(t);
}

// A number as the workstation writes it ("1500", "55,5").
QString jcNumeroTesto(Amount a)
{
    return NullInTesto(DbValue(a));
}

// ---------------------------------------------------------------- TIPO1/bis

// One article of the article file, ready to be written and to be copied
// into the work orders of its code.
struct JcArticoloBis {
    int riga = 0;
    QString codice;           // trimmed: the same code is written and looked up
    RecordValues colonne;     // KQ13 columns besides code and customer
    QString composizione, marchio, testoLibero, lavaggio, altezze;
};

struct JcStatoBis {
    QList<JcArticoloBis> articoli;  // by first appearance, the later line's values
    QString cliente;                // customer field as typed
};

// The code tables of pelvanto.ini, read once per run. A missing file,
// section or code gives the empty text: the article is still brought in,
// without that text.
struct JcTabelleCodici {
    ProfileFile::Parsed voci;

    QString valore(const QString &sezione, const QString &codice) const
    {
        const QString v = voci.value(sezione, codice.trimmed());
        return testoNonNullo(v);
    }
};

records::Tracciato jcTracciatoArtifini()
{
    records::Tracciato t;
    t.nome = u"articolo"_s;
    t.piuLungaDi = 0;
    t.campi = {
        records::campoTesto(u"codice articolo"_s, 1, 5, {}, Rifila::Entrambi),
        records::campoTesto(u"descrizione"_s, 6, 10),
    };
    for (int k = 0; k < 4; ++k) {
        t.campi.append(records::campoTesto(u"fibra %1"_s.arg(k + 1), 16 + 5 * k, 2));
        t.campi.append(jcNumero(u"percentuale %1"_s.arg(k + 1), 18 + 5 * k, 3, Lettura::Val));
    }
    t.campi.append({
        records::campoTesto(u"altezza minima"_s, 36, 3),
        records::campoTesto(u"altezza massima"_s, 39, 3),
        records::campoTesto(u"lavaggio"_s, 42, 2),
        records::campoTesto(u"marchio"_s, 44, 2),
        records::campoTesto(u"testo libero"_s, 46, 20, {}, Rifila::Entrambi),
    });
    return t;
}

// The article file beside the work-order file, read and translated by the
// code tables; the empty text on success, else why nothing is to be written.
// A missing article file brings no article in: the work orders then take
// what the customer's articles already hold. One that is there but cannot
// be read (another program holding it) stops the run: its articles' texts
// would be missing from every work order that names them.
QString jcLeggiArtifini(const SorgenteImportazione &s, QList<JcArticoloBis> &articoli)
{
    if (s.dati.file.isEmpty())
        return {};
    const QString percorso = findFileNoCase(QFileInfo(s.dati.file).absolutePath(), u"ARTIFINI.SEQ"_s);
    if (!QFileInfo(percorso).isFile())
        return {};
    QString errore;
    const std::optional<QList<records::RigaCaricata>> righe =
        records::caricaFile(percorso, records::ProfiloCaricamento::SoloCr, &errore);
    if (!righe)
        return errore + u"\nNessuna disposizione importata."_s;

    // Missing, the tables give empty texts; there but unreadable, they would
    // give the same, and every article of the file would be written over
    // without its composition, brand and washing texts.
    JcTabelleCodici tabelle;
    bool tabelleIlleggibili = false;
    tabelle.voci = LeggiIniTutto(programFile(u"pelvanto.ini"_s), &tabelleIlleggibili);
    if (tabelleIlleggibili)
        return u"Impossibile leggere pelvanto.ini ([COMPOSIZIONI], [LAVAGGI], [MARCHI]): "
               "nessuna disposizione importata."_s;

    const QString nomeArtifini = QFileInfo(percorso).fileName();
    const records::Tracciato tracciato = jcTracciatoArtifini();
    QMap<QString, qsizetype> posto;
    for (const records::RigaCaricata &r : *righe) {
        records::ErroreLettura err;
        const std::optional<records::RecordLetto> rec = records::leggiRecord(tracciato, r, nomeArtifini, &err);
        if (!rec)
            return err.messaggio();
        const Letto l{&r, *rec, r.decodificata()};
        JcArticoloBis a;
        a.riga = r.numero;
        a.codice = l.campo(u"codice articolo");
        // A line without a code (a blank line) names no article.
        if (a.codice.isEmpty())
            continue;
        // Fibre pairs with a percentage above 0, in order; a fibre the
        // table lacks leaves its percentage without a name.
        for (int k = 1; k <= 4; ++k) {
            if (l.numero(u"percentuale %1"_s.arg(k)).raw() <= 0)
                continue;
            a.composizione += l.posizioni(13 + 5 * k, 3).trimmed() + u"% "_s
                              + tabelle.valore(u"COMPOSIZIONI"_s, jcGrezzo(l, u"fibra %1"_s.arg(k))) + u' ';
        }
        a.composizione = a.composizione.trimmed();
        // A blank code means no washing or brand text.
        const QString lavaggio = jcGrezzo(l, u"lavaggio");
        if (!lavaggio.trimmed().isEmpty())
            a.lavaggio = tabelle.valore(u"LAVAGGI"_s, lavaggio);
        const QString marchio = jcGrezzo(l, u"marchio");
        if (!marchio.trimmed().isEmpty())
            a.marchio = tabelle.valore(u"MARCHI"_s, marchio);
        a.testoLibero = l.campo(u"testo libero");
        a.altezze = jcGrezzo(l, u"altezza minima") + u'/' + jcGrezzo(l, u"altezza massima");
        a.composizione = jcTesto(a.composizione);
        a.marchio = jcTesto(a.marchio);
        a.lavaggio = jcTesto(a.lavaggio);
        a.testoLibero = jcTesto(a.testoLibero);
        a.colonne = {{u"KQ13_ALTMINMAX"_s, a.altezze},
                     {u"KQ13_TEST1"_s, a.marchio},
                     {u"KQ13_TEST2"_s, a.testoLibero},
                     {u"KQ13_DESCRIZIONE"_s, jcTesto(jcGrezzo(l, u"descrizione"))},
                     {u"KQ13_COMPOS"_s, a.composizione},
                     {u"KQ13_LATOTESS"_s, a.lavaggio}};
        // A code repeated further down the file: its later line wins, as if
        // each line overwrote the row in turn. In another case it is the
        // same code, as the master's column compares it.
        if (const auto it = posto.constFind(a.codice.toUpper()); it != posto.cend())
            articoli[*it] = a;
        else {
            posto.insert(a.codice.toUpper(), articoli.size());
            articoli.append(a);
        }
    }
    return {};
}

// Adds the customer's article or overwrites the columns the file gives.
QString jcScriviArticoli(Transaction &tx, const JcStatoBis &stato)
{
    if (stato.articoli.isEmpty())
        return {};
    const Amount cliente = numeroIniziale(stato.cliente);
    if (!tx.lockTable(u"KQ13_ARTICOLI"_s))
        return tx.lastError();
    for (const JcArticoloBis &a : stato.articoli) {
        const RecordResult r = scriviArticolo(tx, cliente, Articolo{a.codice, a.colonne});
        if (!r.ok)
            return u"ARTIFINI.SEQ, riga %1: %2"_s.arg(a.riga).arg(r.error);
    }
    return {};
}

// ---------------------------------------------------------------- Nuvra

// Fields 1 to 11, common to both Nuvra layouts.
QList<CampoLettura> jcCampiNuvra()
{
    auto campo = [](const QString &nome, int n, const QString &colonna = {}) {
        CampoLettura c;
        c.nome = nome;
        c.inizio = n;
        c.colonna = colonna;
        return c;
    };
    CampoLettura data = campo(u"data bolla"_s, 2, u"KQ01_BOLLAD"_s);
    data.lettura = Lettura::DataAaaaMmGg;
    CampoLettura articoloCliente = campo(u"articolo cliente"_s, 7);
    articoloCliente.rifila = Rifila::Entrambi;
    CampoLettura metri = campo(u"metri"_s, 11);
    metri.lettura = Lettura::Valuta;
    metri.divisore = 100;
    metri.seVuoto = SeVuoto::Zero;
    return {
        campo(u"numero bolla"_s, 1, u"KQ01_BOLLAN"_s),
        data,
        campo(u"ordine"_s, 3, u"KQ01_ORDINE"_s),
        campo(u"disposizione cliente"_s, 4, u"KQ01_DISPOCLI"_s),
        campo(u"articolo"_s, 5, u"KQ01_ARTICOLO"_s),
        campo(u"colore"_s, 6, u"KQ01_COLORE"_s),
        articoloCliente,
        campo(u"colore cliente"_s, 8, u"KQ01_COLOCLI"_s),
        campo(u"composizione"_s, 9),
        campo(u"altezza utile"_s, 10, u"KQ01_ALTEZZAUT"_s),
        metri,
        campo(u"fornitore"_s, 12),
    };
}

FormatoImportazione jcFormatoNuvraBase(int campi)
{
    FormatoImportazione f;
    f.tracciato.nome = u"record"_s;
    f.tracciato.piuLungaDi = 3;
    f.tracciato.separatore = ',';
    f.tracciato.numeroCampi = campi;
    f.tracciato.ultimoPrendeResto = true;
    f.tracciato.campi = jcCampiNuvra();
    f.campoMetri = u"metri"_s;
    f.scriveLingue = false;
    f.descrizioneLog = [](const Letto &l) { return jcGrezzo(l, u"articolo"); };
    f.chiusura = Chiusura::Messaggio;
    f.testoChiusura = u"Importazione completata"_s;
    return f;
}

// ---------------------------------------------------------------- Gessaro

inline constexpr int JcGessaroRigheNote = 16;

// The station notes: ordered metres and piece length first, then the free
// texts and the note lines.
QString jcNoteGessaro(const Letto &l)
{
    QString prefisso;
    const Amount ordinati = l.numero(u"metri ordinati");
    if (ordinati.raw() > 0)
        prefisso = u"ORDINE DI: "_s + jcNumeroTesto(ordinati) + u" MT.; "_s;
    const Amount pezze = l.numero(u"lunghezza pezze");
    if (pezze.raw() > 0)
        prefisso += u"FARE PEZZE DI: "_s + jcNumeroTesto(pezze) + u" MT.; "_s;
    QString righe;
    for (int k = 0; k < JcGessaroRigheNote; ++k) {
        const QString t = l.posizioni(601 + 50 * k, 50).trimmed();
        if (!t.isEmpty())
            righe += t + u"; "_s;
    }
    const QString corpo = (l.posizioni(116, 30) + u' ' + l.posizioni(206, 30) + u' ' + righe).trimmed();
    return prefisso + corpo;
}

// A date of the layout is one only when its field, trimmed, fills all eight
// characters, the delivery note's date moreover only when it reads as a
// number above 0; any other such field is no date (the column stays unset).
// An eight-digit field that is no date is still refused by the reader.
CampoLettura jcDataPienaGessaro(const QString &nome, int da, const QString &colonna, bool numerica)
{
    CampoLettura c = records::campoData(nome, da, 8, Lettura::DataAaaaMmGg, colonna);
    c.vuotoSe = [numerica](const QString &testo) {
        const QString t = testo.trimmed();
        return t.size() != 8 || (numerica && NullInValuta(DbValue(t)) <= Amount());
    };
    return c;
}

QString jcComposizioneGessaro(const Letto &l)
{
    // No fibre with a share is the empty composition, never Null.
    QString t = u""_s;
    for (int k = 0; k < 5; ++k) {
        const Amount quota = l.numero(u"quota fibra %1"_s.arg(k + 1));
        if (quota.raw() <= 0)
            continue;
        t += jcNumeroTesto(quota.dividedBy(Amount(10)).value_or(Amount())) + u"% "_s + l.posizioni(236 + 7 * k, 3)
             + u' ';
    }
    return t;
}

} // namespace

FormatoImportazione formatoTipo1Bis()
{
    // The work-order lines read their metres as TIPO1 does, only elsewhere
    // on the line, and log the same stretch TIPO1 logs.
    const FormatoImportazione tipo1 = formatoTipo1();
    CampoLettura metri;
    for (const CampoLettura &c : tipo1.tracciato.campi)
        if (c.nome == tipo1.campoMetri)
            metri = c;
    metri.inizio = 24;

    FormatoImportazione base;
    base.nome = u"TIPO1/bis"_s;
    base.forma = Forma::UnaPerRiga;
    base.tracciato.nome = u"disposizione"_s;
    base.tracciato.piuLungaDi = -1; // no minimum length: a blank line has no metres
    base.tracciato.campi = {
        records::campoTesto(u"ordine"_s, 1, 6, u"KQ01_ORDINE"_s),
        records::campoTesto(u"articolo"_s, 7, 5, u"KQ01_ARTICOLO"_s),
        records::campoTesto(u"disegno"_s, 12, 5, u"KQ01_DISEGNO"_s),
        records::campoTesto(u"colore"_s, 17, 3, u"KQ01_COLORE"_s),
        records::campoTesto(u"finissaggio"_s, 20, 1, u"KQ01_FINISSAGGIO"_s),
        records::campoTesto(u"stagione"_s, 21, 3, u"KQ01_STAGIONE"_s),
        metri,
    };
    base.campoMetri = metri.nome;
    base.saltaMetriNonPositivi = true;
    base.descrizioneLog = tipo1.descrizioneLog;
    base.chiusura = Chiusura::Nessuna;

    auto stato = std::make_shared<JcStatoBis>();
    FormatoImportazione f = base;
    f.pianifica = [base, stato](const SorgenteImportazione &s) {
        *stato = JcStatoBis{};
        stato->cliente = s.dati.cliente;
        PianoImportazione piano;
        // The articles first: the work orders of the run see the values of
        // the run's own article file.
        piano.errore = jcLeggiArtifini(s, stato->articoli);
        if (!piano.errore.isEmpty())
            return piano;
        PianoImportazione ordini = pianificaTracciato(base, s);
        if (!ordini.errore.isEmpty()) {
            piano.errore = ordini.errore;
            return piano;
        }
        piano.dispo = std::move(ordini.dispo);
        piano.saltate = std::move(ordini.saltate);
        piano.scriveArticoli = !stato->articoli.isEmpty();

        QMap<QString, const JcArticoloBis *> dalFile;
        for (const JcArticoloBis &a : std::as_const(stato->articoli))
            dalFile.insert(a.codice.toUpper(), &a); // case-blind, as the master's column
        const Amount cliente = numeroIniziale(s.dati.cliente);
        for (DispoDaScrivere &d : piano.dispo) {
            const QString codice = jcTestoColonna(d.colonne, u"KQ01_ARTICOLO"_s).trimmed();
            QString compos, marchio, testo, lavaggio, altezze;
            if (const JcArticoloBis *a = dalFile.value(codice.toUpper())) {
                compos = a->composizione;
                marchio = a->marchio;
                testo = a->testoLibero;
                lavaggio = a->lavaggio;
                altezze = a->altezze;
            } else if (!codice.isEmpty()) {
                // An article the customer already has from an earlier file,
                // stored with or without the blank an importer leaves after
                // its code (as the article is written over, scriviArticolo).
                Query q(s.connessione);
                if (!q.exec(u"SELECT KQ13_COMPOS, KQ13_TEST1, KQ13_TEST2, KQ13_LATOTESS, KQ13_ALTMINMAX "
                            u"FROM KQ13_ARTICOLI WHERE KQ13_CODCLI = ? AND KQ13_CODART IN (?, ?) "
                            u"ORDER BY KQ13_CODART"_s,
                            Params{cliente} + codiceComeSalvato(codice))) {
                    piano.errore = q.lastError();
                    piano.dispo.clear();
                    return piano;
                }
                if (q.next()) {
                    compos = NullInTesto(q.value(0));
                    marchio = NullInTesto(q.value(1));
                    testo = NullInTesto(q.value(2));
                    lavaggio = NullInTesto(q.value(3));
                    altezze = NullInTesto(q.value(4));
                }
            }
            // An article the customer does not have gives empty texts.
            setRecordValue(d.colonne, u"KQ01_COMPOSIZ"_s, jcTesto(compos));
            setRecordValue(d.colonne, u"KQ01_RD1"_s, jcTesto(marchio));
            setRecordValue(d.colonne, u"KQ01_RD2"_s, jcTesto(testo));
            setRecordValue(d.colonne, u"KQ01_FINISSAG"_s, jcTesto(lavaggio));
            setRecordValue(d.colonne, u"KQ01_ALTMINMAX"_s, jcTesto(altezze));
        }
        return piano;
    };
    // The article rows first, in the run's transaction: the work orders
    // that name them and the articles are written together or not at all,
    // also a file that gives no work order.
    f.scriviInizio = [stato](Transaction &tx) { return jcScriviArticoli(tx, *stato); };
    return f;
}

FormatoImportazione formatoQuarvl()
{
    FormatoImportazione f;
    f.nome = u"Quarvl"_s;
    f.forma = Forma::UnaPerRiga;
    f.tracciato.nome = u"disposizione"_s;
    f.tracciato.piuLungaDi = 30;
    f.tracciato.campi = {
        records::campoTesto(u"ordine"_s, 1, 10, u"KQ01_ORDINE"_s),
        records::campoTesto(u"disposizione cliente"_s, 11, 15, u"KQ01_DISPOCLI"_s),
        records::campoTesto(u"articolo"_s, 26, 30, u"KQ01_ARTICOLO"_s, Rifila::Entrambi),
        records::campoTesto(u"disegno"_s, 56, 15, u"KQ01_DISEGNO"_s),
        records::campoTesto(u"colore"_s, 71, 15, u"KQ01_COLORE"_s),
        records::campoTesto(u"composizione"_s, 86, 50, u"KQ01_COMPOSIZ"_s, Rifila::Entrambi),
        records::campoTesto(u"altezza"_s, 136, 3, u"KQ01_ALTEZZA"_s),
        records::campoTesto(u"altezza utile"_s, 139, 3, u"KQ01_ALTEZZAUT"_s),
        jcNumero(u"peso al metro lineare"_s, 142, 3, Lettura::Valuta, 1, u"KQ01_PESOMTL"_s),
        jcNumero(u"peso al metro quadro"_s, 145, 3, Lettura::Valuta, 1, u"KQ01_PESOMTQ"_s),
        jcNumero(u"metri"_s, 148, 10, Lettura::Val, 100),
        records::campoTesto(u"riferimento 1"_s, 158, 30, u"KQ01_RD1"_s),
        records::campoData(u"data consegna"_s, 423, 8, Lettura::DataAaaaMmGg, u"KQ01_CONSEGNA"_s),
    };
    // A delivery date with its year left blank is none, whatever follows.
    f.tracciato.campi.last().vuotoSe = [](const QString &testo) { return testo.left(4).trimmed().isEmpty(); };
    f.campoMetri = u"metri"_s;
    f.saltaMetriNonPositivi = true;
    f.colonneDispo = [](const Letto &l, RecordValues &v) {
        setRecordValue(v, u"KQ01_PESMINMAX"_s, l.posizioni(163, 4) + u'/' + l.posizioni(167, 4));
    };
    f.descrizioneLog = [](const Letto &l) { return l.posizioni(26, 30); };
    f.scriveImportato = true;
    f.scriveFlagY = true;
    f.chiusura = Chiusura::Nessuna;
    return f;
}

FormatoImportazione formatoNuvra()
{
    FormatoImportazione f = jcFormatoNuvraBase(13);
    f.nome = u"Nuvra"_s;
    f.forma = Forma::UnaPerGruppo;
    CampoLettura pezza;
    pezza.nome = u"numero pezza"_s;
    pezza.inizio = 13;
    pezza.rifila = Rifila::Entrambi;
    f.tracciato.campi.append(pezza);
    // The group key: the record up to the comma that ends field 9, exactly
    // as written.
    f.chiaveGruppo = [](const Letto &l) {
        const QString &t = l.testo();
        qsizetype i = -1;
        for (int k = 0; k < 9; ++k)
            i = t.indexOf(u',', i + 1);
        return t.left(i + 1);
    };
    // Fields 1 to 9 are the group's own; width and supplier of its last record.
    f.colonneDaUltima = true;
    f.colonneDispo = [](const Letto &l, RecordValues &v) {
        const QString composizione = jcGrezzo(l, u"composizione");
        setRecordValue(v, u"KQ01_COMPOSIZ"_s,
                       (composizione.size() > 5 ? composizione.mid(5) : composizione).left(50));
        setRecordValue(v, u"KQ01_CLI_ARTIC"_s, l.campo(u"articolo cliente").left(50));
        setRecordValue(v, u"KQ01_FORNITORE"_s, jcGrezzo(l, u"fornitore").left(40));
    };
    f.larghezzaOrigine = 662;
    f.origineRifilata = true;
    f.origineSenzaApici = true;
    f.metriInPezza = true;
    f.numeroPezzaCliente = [](const Letto &l, const DatiModulo &) { return l.campo(u"numero pezza"); };
    return f;
}

FormatoImportazione formatoNuvraDodiciCampi()
{
    FormatoImportazione f = jcFormatoNuvraBase(12);
    f.nome = u"Nuvra (12 campi)"_s;
    f.forma = Forma::UnaPerRiga;
    f.colonneDispo = [](const Letto &l, RecordValues &v) {
        setRecordValue(v, u"KQ01_COMPOSIZ"_s, jcGrezzo(l, u"composizione").left(50));
        setRecordValue(v, u"KQ01_CLI_ARTIC"_s, l.campo(u"articolo cliente").left(50));
        // The layout closes every line with one character after the supplier.
        QString fornitore = jcGrezzo(l, u"fornitore");
        fornitore.chop(1);
        setRecordValue(v, u"KQ01_FORNITORE"_s, fornitore.left(40));
    };
    return f;
}

FormatoImportazione formatoMorlo()
{
    FormatoImportazione f;
    f.nome = u"Morlo"_s;
    f.forma = Forma::UnaPerRiga;
    f.tracciato.nome = u"CO"_s;
    f.tracciato.prefissi = {QByteArrayLiteral("CO")};
    f.tracciato.piuLungaDi = 3;
    f.tracciato.separatore = '\t';
    // The type, 27 fields each ended by a tab, and whatever follows the
    // 27th tab (not read).
    f.tracciato.numeroCampi = 29;
    f.tracciato.ultimoPrendeResto = true;
    auto campo = [](const QString &nome, int n, const QString &colonna = {}, Rifila rifila = Rifila::No) {
        CampoLettura c;
        c.nome = nome;
        c.inizio = n + 1;
        c.colonna = colonna;
        c.rifila = rifila;
        return c;
    };
    CampoLettura tipo = campo(u"tipo record"_s, 0);
    tipo.lettura = Lettura::Costante;
    tipo.costante = u"CO"_s;
    CampoLettura dataBolla = campo(u"data bolla"_s, 8, u"KQ01_BOLLAD"_s);
    dataBolla.lettura = Lettura::DataBarre;
    CampoLettura metri = campo(u"metri"_s, 10);
    metri.lettura = Lettura::Valuta;
    metri.divisore = 100;
    metri.seVuoto = SeVuoto::Zero;
    CampoLettura peso = campo(u"peso al metro lineare"_s, 16, u"KQ01_PESOMTL"_s);
    peso.lettura = Lettura::Valuta;
    f.tracciato.campi = {
        tipo,
        campo(u"ordine"_s, 1, u"KQ01_ORDINE"_s, Rifila::Entrambi),
        campo(u"articolo cliente"_s, 3, u"KQ01_CLI_ARTIC"_s, Rifila::Entrambi),
        campo(u"disegno"_s, 4, u"KQ01_DISEGNO"_s, Rifila::Entrambi),
        campo(u"colore"_s, 5, u"KQ01_COLORE"_s),
        campo(u"composizione"_s, 6),
        campo(u"numero bolla"_s, 7, u"KQ01_BOLLAN"_s),
        dataBolla,
        campo(u"disposizione cliente"_s, 9, u"KQ01_DISPOCLI"_s),
        metri,
        campo(u"riferimento 1"_s, 12, u"KQ01_RD1"_s),
        campo(u"articolo"_s, 13, u"KQ01_ARTICOLO"_s),
        peso,
        campo(u"altezza"_s, 17, u"KQ01_ALTEZZA"_s),
        campo(u"altezza utile"_s, 18, u"KQ01_ALTEZZAUT"_s),
        campo(u"colore cliente"_s, 20, u"KQ01_COLOCLI"_s),
        campo(u"finissaggio"_s, 21, u"KQ01_FINISSAGGIO"_s),
        campo(u"riferimento 2"_s, 22, u"KQ01_RD2"_s),
        campo(u"riferimento 3"_s, 23, u"KQ01_RD3"_s),
        campo(u"stagione"_s, 24, u"KQ01_STAGIONE"_s),
        campo(u"note interne"_s, 25, u"KQ01_NOTEINT"_s),
        campo(u"riferimento 4"_s, 26, u"KQ01_RD4"_s),
        campo(u"riferimento 5"_s, 27, u"KQ01_RD5"_s),
    };
    f.campoMetri = u"metri"_s;
    f.colonneDispo = [](const Letto &l, RecordValues &v) {
        setRecordValue(v, u"KQ01_COMPOSIZ"_s, jcGrezzo(l, u"composizione").left(50));
    };
    f.descrizioneLog = [](const Letto &l) { return jcGrezzo(l, u"articolo"); };
    f.scriveImportato = true;
    f.chiusura = Chiusura::Messaggio;
    f.testoChiusura = u"Importazione completata"_s;
    return f;
}

FormatoImportazione formatoGessaro()
{
    FormatoImportazione base;
    base.nome = u"Gessaro"_s;
    base.forma = Forma::UnaPerRiga;
    base.tracciato.nome = u"disposizione"_s;
    base.tracciato.piuLungaDi = -1; // every line is a work order, an empty one too
    base.tracciato.campi = {
        records::campoTesto(u"tipo"_s, 1, 1, u"KQ01_PEZZAORIGINE"_s, Rifila::Entrambi),
        records::campoTesto(u"articolo"_s, 3, 9, u"KQ01_ARTICOLO"_s),
        records::campoTesto(u"disegno"_s, 12, 12, u"KQ01_DISEGNO"_s),
        records::campoTesto(u"colore"_s, 24, 12, u"KQ01_COLORE"_s),
        records::campoTesto(u"disposizione cliente"_s, 36, 9, u"KQ01_DISPOCLI"_s),
        jcNumero(u"metri"_s, 58, 7, Lettura::Valuta, 100),
        records::campoTesto(u"riferimento 1"_s, 68, 48, u"KQ01_RD1"_s, Rifila::Entrambi),
        records::campoTesto(u"destinazione"_s, 96, 10, u"KQ01_DESTINA"_s, Rifila::Entrambi),
        records::campoTesto(u"stagione"_s, 146, 8, u"KQ01_STAGIONE"_s),
        jcDataPienaGessaro(u"data consegna"_s, 154, u"KQ01_CONSEGNA"_s, false),
        jcNumero(u"altezza utile"_s, 162, 3, Lettura::Valuta),
        jcNumero(u"altezza"_s, 167, 3, Lettura::Valuta),
        records::campoTesto(u"riferimento 2"_s, 182, 16, u"KQ01_RD2"_s, Rifila::Entrambi),
        jcNumero(u"peso al metro quadro"_s, 271, 3, Lettura::Valuta, 1, u"KQ01_PESOMTQ"_s),
        records::campoTesto(u"ordine"_s, 275, 9, u"KQ01_ORDINE"_s, Rifila::Entrambi),
        records::campoTesto(u"riferimento 3"_s, 284, 14, u"KQ01_RD3"_s, Rifila::Entrambi),
        records::campoTesto(u"divisione"_s, 298, 6, u"KQ01_DIVISIONE"_s, Rifila::Entrambi),
        jcNumero(u"metri ordinati"_s, 347, 9, Lettura::Valuta, 100),
        jcNumero(u"lunghezza pezze"_s, 358, 9, Lettura::Valuta, 100),
        records::campoTesto(u"finissaggio"_s, 370, 4, u"KQ01_FINISSAGGIO"_s),
        records::campoTesto(u"fornitore"_s, 1401, 30, u"KQ01_FORNITORE"_s, Rifila::Entrambi),
        jcNumero(u"numero bolla"_s, 1451, 10, Lettura::Valuta),
        jcDataPienaGessaro(u"data bolla"_s, 1462, u"KQ01_BOLLAD"_s, true),
    };
    for (int k = 0; k < 5; ++k)
        base.tracciato.campi.append(jcNumero(u"quota fibra %1"_s.arg(k + 1), 239 + 7 * k, 4, Lettura::Valuta));
    base.campoMetri = u"metri"_s;
    base.contaPezze = true; // KQ01_PEZZETOT 1
    base.colonneDispo = [](const Letto &l, RecordValues &v) {
        setRecordValue(v, u"KQ01_ALTEZZAUT"_s, jcNumeroTesto(l.numero(u"altezza utile")));
        setRecordValue(v, u"KQ01_ALTEZZA"_s, jcNumeroTesto(l.numero(u"altezza")));
        setRecordValue(v, u"KQ01_COMPOSIZ"_s, jcComposizioneGessaro(l));
        setRecordValue(v, u"KQ01_FINISSAG"_s, jcNumeroTesto(l.numero(u"metri ordinati")));
        setRecordValue(v, u"KQ01_RD4"_s, l.campo(u"finissaggio"));
        setRecordValue(v, u"KQ01_BOLLAN"_s, jcNumeroTesto(l.numero(u"numero bolla")));
        setRecordValue(v, u"KQ01_NOTEZERIRAD"_s, jcNoteGessaro(l));
        if (l.riga->testo.size() > 1350)
            setRecordValue(v, u"KQ01_RD5"_s, l.posizioni(1351, 50));
    };
    base.descrizioneLog = [](const Letto &l) { return l.posizioni(3, 33).trimmed(); };
    base.chiusura = Chiusura::DomandaElimina;
    base.clessidra = true;

    FormatoImportazione f = base;
    f.pianifica = [base](const SorgenteImportazione &s) {
        PianoImportazione piano = pianificaTracciato(base, s);
        if (!piano.errore.isEmpty())
            return piano;
        // The second and third prices are the customer's, and only for the
        // customer profile "SVN"; any other customer has 0 there.
        Amount prezzo2, prezzo3;
        if (!piano.dispo.isEmpty()) {
            Query q(s.connessione);
            if (!q.exec(u"SELECT KQ12_PSP, KQ12_PREZZO2, KQ12_PREZZO3 FROM KQ12_CliNorm WHERE KQ12_CodCli_KQ01 = ?"_s,
                        {numeroIniziale(s.dati.cliente)})) {
                piano.errore = u"Prezzi del cliente non letti: "_s + q.lastError();
                piano.dispo.clear();
                return piano;
            }
            if (q.next() && NullInTesto(q.value(0)) == u"SVN"_s) {
                prezzo2 = NullInValuta(q.value(1));
                prezzo3 = NullInValuta(q.value(2));
            }
        }
        const Amount prezzo1 = prezzoModulo(s.dati.prezzo).value_or(Amount());
        for (DispoDaScrivere &d : piano.dispo) {
            d.logSenzaMetri = true;
            const QString note = jcTestoColonna(d.colonne, u"KQ01_NOTEZERIRAD"_s);
            Amount prezzo = prezzo1;
            if (note.contains(u"imbarc"_s) || note.contains(u"IMBARC"_s))
                prezzo = prezzo2;
            if (jcTestoColonna(d.colonne, u"KQ01_RD4"_s).contains(u"N2"_s))
                prezzo = prezzo3;
            setRecordValue(d.colonne, u"KQ01_PREZZO"_s, prezzo);
        }
        return piano;
    };
    return f;
}

} // namespace tz::importazione

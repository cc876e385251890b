#include "exchange/import/formati_plumeri.h"

#include "core/convert.h"

#include <QDate>

namespace tz::importazione {

using namespace Qt::StringLiterals;
using records::CampoLettura;
using records::Lettura;
using records::Rifila;
using records::SeVuoto;

namespace {


// A number field; blank reads as 0 (customers leave unknown widths and
// weights blank), anything else must be a number.
CampoLettura jhNumero(const QString &nome, int da, int larghezza, Lettura lettura, int divisore = 1,
                      const QString &colonna = {})
{
    return records::campoNumero(nome, da, larghezza, lettura, divisore, SeVuoto::Zero, colonna);
}

// Blanks only, or nothing (tab characters count as text).
bool jhVuota(const QString &testo)
{
    return trimBlanks(testo).isEmpty();
}

QString jhErroreRiga(const QString &file, int riga, const QString &testo)
{
    return file + u": riga "_s + QString::number(riga) + u": "_s + testo;
}

// A width as the work order keeps it (a text column): the number read.
QString jhLarghezza(const Letto &l, QStringView campo)
{
    return l.numero(campo).toDecimalString();
}

// A date whose year (4 digits), month and day (2 digits each) stand at
// positions of their own, whatever stands between them. A blank date is
// no date (Null), and so is one of zeros; with `soloAnno` a blank year
// alone already means no date. Anything else must be a real date: an error
// names the line, the positions da-a, the field and its text.
std::optional<DbValue> jhData(const Letto &l, const QString &file, const QString &nome, int da, int a,
                              int posAnno, int posMese, int posGiorno, bool soloAnno, QString *errore)
{
    const QString anno = l.posizioni(posAnno, 4);
    if (soloAnno && jhVuota(anno))
        return DbValue();
    const QString testo = l.posizioni(da, a - da + 1);
    CampoLettura c = records::campoTesto(nome, da, a - da + 1);
    c.lettura = Lettura::DataAaaaMmGg;
    QString motivo;
    std::optional<DbValue> v;
    if (!jhVuota(testo)) {
        const QString unito = anno + l.posizioni(posMese, 2) + l.posizioni(posGiorno, 2);
        // Every part whole, without blanks inside: "2024 3 15" is no date.
        v = unito.size() == 8 && !unito.contains(u' ') ? records::leggiCampo(c, unito, &motivo) : std::nullopt;
        if (!v && motivo.isEmpty())
            motivo = u"non è una data valida"_s;
    } else {
        v = DbValue();
    }
    if (!v) {
        *errore = records::ErroreLettura{file, l.riga->numero, nome, da, a, testo, motivo}.messaggio();
        return std::nullopt;
    }
    return v;
}

// Layouts whose consecutive piece lines with the same key make one work
// order, every piece line an origin piece of it.
struct JhGruppi {
    records::Tracciato tracciato;
    int chiaveDa = 0;
    int chiaveLunghezza = 0;
    // A line that is not blank must reach this position; what it then
    // lacks is named in the error.
    int lunghezzaMinima = 0;
    QString mancaSeCorta;
    // What a line beginning with "*" does (Cimaroli: no piece; it ends its
    // work order, after opening one of its own when its key differs, as a
    // header without pieces; a bare "*" too short to carry a key only ends
    // the open one).
    Asterisco asterisco = Asterisco::Nessuno;
    int pezzaDa = 0;
    int pezzaLunghezza = 0;
    // The work order's own columns from a line (kept from the line that
    // opens it); returns why the line does not read, or the empty text.
    std::function<QString(const Letto &, const QString &file, DispoDaScrivere &)> apri;
    // A piece's metres, added to its work order; none: the work order's
    // metres stay 0.
    std::function<Amount(const Letto &)> metri;
};

PianoImportazione jhPianificaGruppi(const JhGruppi &g, const SorgenteImportazione &s)
{
    PianoImportazione piano;
    GruppiPerChiave gruppi(g.asterisco);
    for (const records::RigaCaricata &riga : s.righe) {
        const QString testo = riga.decodificata();
        if (jhVuota(testo)) {
            piano.saltate.append({riga.numero, u"riga vuota"_s});
            continue;
        }
        const bool corta = testo.size() < g.lunghezzaMinima;
        if (corta && !gruppi.marcata(riga.testo)) {
            piano.errore = jhErroreRiga(s.nomeFile, riga.numero,
                                        u"riga di %1 caratteri: %2"_s.arg(testo.size()).arg(g.mancaSeCorta));
            return piano;
        }
        const std::optional<QString> k =
            corta ? std::nullopt
                  : std::optional(testo.mid(g.chiaveDa - 1, g.chiaveLunghezza).leftJustified(g.chiaveLunghezza, u' '));
        const GruppiPerChiave::Passo passo = gruppi.riga(riga.testo, k);
        if (!passo.apre && !passo.pezza)
            continue;
        records::ErroreLettura err;
        std::optional<records::RecordLetto> rec = records::leggiRecord(g.tracciato, riga, s.nomeFile, &err);
        if (!rec) {
            piano.errore = err.messaggio();
            return piano;
        }
        const Letto l{&riga, std::move(*rec), testo};
        // Every line is read whole, the ones that only add a piece too.
        DispoDaScrivere d;
        const QString errore = g.apri(l, s.nomeFile, d);
        if (!errore.isEmpty()) {
            piano.errore = errore;
            return piano;
        }
        if (passo.apre) {
            d.riga = riga.numero;
            d.pezzeTot = 0;
            piano.dispo.append(std::move(d));
        }
        if (!passo.pezza)
            continue;
        DispoDaScrivere &aperto = piano.dispo.last();
        if (g.metri)
            aperto.metri += g.metri(l);
        aperto.pezzeTot = *aperto.pezzeTot + 1;
        PezzaDaScrivere p;
        p.riga = riga.numero;
        p.numeroCliente = l.posizioni(g.pezzaDa, g.pezzaLunghezza);
        p.origine = testo;
        aperto.pezze.append(std::move(p));
    }
    return piano;
}

JhGruppi jhGruppiCimaroli()
{
    JhGruppi g;
    g.tracciato.nome = u"pezza"_s;
    g.tracciato.piuLungaDi = -1;
    g.tracciato.campi = {
        records::campoTesto(u"numero bolla"_s, 5, 10, u"KQ01_BOLLAN"_s),
        records::campoTesto(u"numero pezza"_s, 29, 9),
        records::campoTesto(u"articolo cliente"_s, 42, 22, u"KQ01_CLI_ARTIC"_s),
        records::campoTesto(u"ordine"_s, 72, 22, u"KQ01_ORDINE"_s, Rifila::Entrambi),
        records::campoTesto(u"composizione"_s, 102, 30, u"KQ01_COMPOSIZ"_s),
        jhNumero(u"metri"_s, 132, 7, Lettura::Valuta),
        jhNumero(u"centesimi"_s, 140, 2, Lettura::Valuta, 100),
        jhNumero(u"altezza"_s, 142, 7, Lettura::Valuta),
        records::campoTesto(u"destinazione"_s, 158, 30, u"KQ01_DESTINA"_s, Rifila::Entrambi),
        records::campoTesto(u"articolo"_s, 213, 8, u"KQ01_ARTICOLO"_s),
        records::campoTesto(u"disposizione cliente"_s, 227, 5, u"KQ01_DISPOCLI"_s),
        records::campoTesto(u"disegno"_s, 237, 7, u"KQ01_DISEGNO"_s),
        records::campoTesto(u"colore"_s, 244, 5, u"KQ01_COLORE"_s),
    };
    g.chiaveDa = 42;
    g.chiaveLunghezza = 20;
    g.lunghezzaMinima = 42;
    g.mancaSeCorta = u"manca l'articolo del cliente (posizioni 42-61)"_s;
    g.asterisco = Asterisco::ChiudeOApre;
    g.pezzaDa = 29;
    g.pezzaLunghezza = 9;
    g.apri = [](const Letto &l, const QString &file, DispoDaScrivere &d) {
        QString errore;
        // Year, month and day; the characters between them are not read.
        const std::optional<DbValue> data = jhData(l, file, u"data bolla"_s, 15, 24, 15, 20, 23, false, &errore);
        if (!data)
            return errore;
        d.colonne = l.record.colonne();
        setRecordValue(d.colonne, u"KQ01_BOLLAD"_s, *data);
        const QString altezza = jhLarghezza(l, u"altezza");
        setRecordValue(d.colonne, u"KQ01_ALTEZZA"_s, altezza);
        setRecordValue(d.colonne, u"KQ01_ALTEZZAUT"_s, altezza);
        // The customer's article names the work order in the log, between
        // two " - " as the other grouped layouts write it: the metres' own
        // blank follows the second.
        d.descrizioneLog = trimBlanks(l.posizioni(42, 22)) + u" - "_s;
        return QString();
    };
    g.metri = [](const Letto &l) { return l.numero(u"metri") + l.numero(u"centesimi"); };
    return g;
}

JhGruppi jhGruppiSirtoni()
{
    JhGruppi g;
    g.tracciato.nome = u"pezza"_s;
    g.tracciato.piuLungaDi = -1;
    g.tracciato.campi = {
        records::campoTesto(u"numero pezza"_s, 1, 10),
        records::campoTesto(u"committente"_s, 11, 4, u"KQ01_COMMITT"_s),
        records::campoTesto(u"anno ordine"_s, 15, 4, u"KQ01_ANNORDINE"_s),
        records::campoTesto(u"ordine"_s, 19, 5, u"KQ01_ORDINE"_s),
        records::campoTesto(u"riferimento 1"_s, 24, 3, u"KQ01_RD1"_s),
        records::campoTesto(u"numero bolla"_s, 27, 10, u"KQ01_BOLLAN"_s),
        records::campoTesto(u"articolo"_s, 45, 11, u"KQ01_ARTICOLO"_s),
        records::campoTesto(u"colore"_s, 56, 5, u"KQ01_COLORE"_s),
        records::campoTesto(u"bagno"_s, 61, 5, u"KQ01_BAGNO"_s),
        records::campoTesto(u"articolo cliente"_s, 66, 20, u"KQ01_CLI_ARTIC"_s),
        records::campoTesto(u"colore cliente"_s, 86, 20, u"KQ01_COLOCLI"_s),
        records::campoTesto(u"fornitore breve"_s, 116, 6, u"KQ01_FORNITORE2"_s),
        records::campoTesto(u"fornitore"_s, 122, 30, u"KQ01_FORNITORE"_s),
        jhNumero(u"altezza"_s, 161, 3, Lettura::Valuta),
        jhNumero(u"altezza utile"_s, 164, 3, Lettura::Valuta),
        jhNumero(u"peso al metro quadro"_s, 167, 7, Lettura::Valuta, 1000, u"KQ01_PESOMTQ"_s),
    };
    // Ordering party, order year and number, reference, delivery note,
    // article and the first two characters of the colour.
    g.chiaveDa = 11;
    g.chiaveLunghezza = 47;
    g.lunghezzaMinima = 44;
    g.mancaSeCorta = u"il pezzo finisce prima della data bolla (posizioni 37-44)"_s;
    g.pezzaDa = 1;
    g.pezzaLunghezza = 10;
    g.apri = [](const Letto &l, const QString &file, DispoDaScrivere &d) {
        QString errore;
        const std::optional<DbValue> data = jhData(l, file, u"data bolla"_s, 37, 44, 41, 39, 37, false, &errore);
        if (!data)
            return errore;
        d.colonne = l.record.colonne();
        setRecordValue(d.colonne, u"KQ01_BOLLAD"_s, *data);
        setRecordValue(d.colonne, u"KQ01_ALTEZZA"_s, jhLarghezza(l, u"altezza"));
        setRecordValue(d.colonne, u"KQ01_ALTEZZAUT"_s, jhLarghezza(l, u"altezza utile"));
        // The record carries no metres: the log names the article only.
        d.descrizioneLog = l.posizioni(45, 11);
        d.logSenzaMetri = true;
        return QString();
    };
    return g;
}

// Plumeri's three kinds of line.
CampoLettura jhPlumeriMetri()
{
    return jhNumero(u"metri"_s, 25, 8, Lettura::Val, 100);
}

records::Tracciato jhPlumeriDispo()
{
    records::Tracciato t;
    t.nome = u"disposizione"_s;
    t.prefissi = {QByteArray("A")};
    t.campi = {
        records::campoTesto(u"ordine"_s, 2, 6),
        records::campoTesto(u"ordine, seconda parte"_s, 8, 3),
        records::campoTesto(u"disposizione cliente"_s, 15, 10, u"KQ01_DISPOCLI"_s),
        jhPlumeriMetri(),
        records::campoTesto(u"altezza"_s, 99, 3, u"KQ01_ALTEZZA"_s),
        records::campoTesto(u"bagno"_s, 102, 7, u"KQ01_BAGNO"_s),
        records::campoTesto(u"riferimento 1"_s, 109, 8, u"KQ01_RD1"_s),
        records::campoTesto(u"disegno"_s, 117, 6, u"KQ01_DISEGNO"_s),
        records::campoTesto(u"colore"_s, 123, 6, u"KQ01_COLORE"_s),
        records::campoTesto(u"riferimento 4"_s, 129, 6, u"KQ01_RD4"_s),
        records::campoTesto(u"riferimento 5"_s, 135, 6, u"KQ01_RD5"_s),
        records::campoTesto(u"agente"_s, 147, 3, u"KQ01_AGENTE"_s),
        records::campoTesto(u"articolo"_s, 220, 30, u"KQ01_ARTICOLO"_s, Rifila::Entrambi),
        records::campoTesto(u"testo 3"_s, 415, 2, u"KQ01_TXT3"_s),
        records::campoTesto(u"testo 1"_s, 417, 6, u"KQ01_TXT1"_s),
        records::campoTesto(u"testo 2"_s, 431, 3, u"KQ01_TXT2"_s),
        jhNumero(u"peso al metro lineare"_s, 434, 4, Lettura::Valuta, 1, u"KQ01_PESOMTL"_s),
    };
    return t;
}

records::Tracciato jhPlumeriNota(const char *tipo, int lunghezzaChiave)
{
    records::Tracciato t;
    t.nome = u"nota"_s;
    t.prefissi = {QByteArray(tipo)};
    t.campi = {
        records::campoTesto(u"chiave"_s, 2, lunghezzaChiave),
        records::campoTesto(u"nota"_s, 11, 35),
    };
    return t;
}

// Keys of the note look-up compare as the work-order columns do: without
// regard to case, trailing blanks not counting.
bool jhStessaChiave(const QString &a, const QString &b)
{
    return codiceDigitato(a).compare(codiceDigitato(b), Qt::CaseInsensitive) == 0;
}

PianoImportazione jhPianificaPlumeri(const SorgenteImportazione &s)
{
    enum { Dispo, NotaStazione, NotaDispo };
    const records::Tracciato dispo = jhPlumeriDispo();
    // An "A" line is read for its metres first: one without metres is
    // passed over, whatever the rest of it holds.
    records::Tracciato soloMetri;
    soloMetri.nome = dispo.nome;
    soloMetri.prefissi = dispo.prefissi;
    soloMetri.campi = {jhPlumeriMetri()};
    const QList<records::Tracciato> tipi = {soloMetri, jhPlumeriNota("O", 9), jhPlumeriNota("N", 10)};
    PianoImportazione piano;
    for (const records::RigaCaricata &riga : s.righe) {
        const int tipo = records::riconosci(tipi, riga.testo);
        if (tipo < 0) {
            piano.saltate.append({riga.numero, riga.testo.trimmed().isEmpty()
                                                   ? u"riga vuota"_s
                                                   : u"tipo di riga \""_s + riga.decodificata().left(1) + u"\" ignorato"_s});
            continue;
        }
        records::ErroreLettura err;
        std::optional<records::RecordLetto> rec = records::leggiRecord(tipi[tipo], riga, s.nomeFile, &err);
        if (rec && tipo == Dispo) {
            if (NullInValuta(rec->valore(u"metri")).raw() <= 0) {
                piano.saltate.append({riga.numero, u"metri non maggiori di 0"_s});
                continue;
            }
            rec = records::leggiRecord(dispo, riga, s.nomeFile, &err);
        }
        if (!rec) {
            piano.errore = err.messaggio();
            return piano;
        }
        const Letto l{&riga, std::move(*rec), riga.decodificata()};
        if (tipo == Dispo) {
            const Amount metri = l.numero(u"metri");
            QString errore;
            const std::optional<DbValue> consegna =
                jhData(l, s.nomeFile, u"data consegna"_s, 423, 430, 423, 427, 429, true, &errore);
            if (!consegna) {
                piano.errore = errore;
                return piano;
            }
            DispoDaScrivere d;
            d.riga = riga.numero;
            d.metri = metri;
            d.importato = l.testo();
            d.descrizioneLog = l.posizioni(104, 25);
            d.colonne = l.record.colonne();
            // Fields as they stand, blanks included.
            setRecordValue(d.colonne, u"KQ01_ORDINE"_s, l.posizioni(2, 6) + u' ' + l.posizioni(8, 3));
            setRecordValue(d.colonne, u"KQ01_RD2"_s, l.posizioni(117, 6));
            setRecordValue(d.colonne, u"KQ01_RD3"_s, l.posizioni(123, 6));
            setRecordValue(d.colonne, u"KQ01_ALTMINMAX"_s, l.posizioni(141, 3) + u'/' + l.posizioni(144, 3));
            setRecordValue(d.colonne, u"KQ01_COMPOSIZ"_s,
                           trimBlanks(l.posizioni(150, 35) + u' ' + l.posizioni(185, 35)));
            setRecordValue(d.colonne, u"KQ01_PESMINMAX"_s, l.posizioni(250, 4) + u'/' + l.posizioni(254, 4));
            if (!consegna->isNull())
                setRecordValue(d.colonne, u"KQ01_CONSEGNA"_s, *consegna);
            piano.dispo.append(std::move(d));
            continue;
        }
        // A note goes to a work order of this file only, made by an earlier
        // line: the nearest one before it, since the customer writes the
        // notes after the order they belong to. Work orders of other runs,
        // other customers' among them, are never touched.
        const bool stazione = tipo == NotaStazione;
        const QString chiave = stazione ? l.posizioni(2, 6) + u' ' + l.posizioni(8, 3) : l.posizioni(2, 10);
        const QString colonnaChiave = stazione ? u"KQ01_ORDINE"_s : u"KQ01_DISPOCLI"_s;
        DispoDaScrivere *trovata = nullptr;
        for (qsizetype i = piano.dispo.size() - 1; i >= 0 && !trovata; --i)
            if (const DbValue v = recordValue(piano.dispo[i].colonne, colonnaChiave);
                jhStessaChiave(v.isText() ? v.text() : QString(), chiave))
                trovata = &piano.dispo[i];
        if (!trovata) {
            piano.saltate.append({riga.numero, u"nessuna disposizione con "_s
                                                   + (stazione ? u"ordine \""_s : u"disposizione cliente \""_s)
                                                   + trimBlanks(chiave) + u"\" prima della nota"_s});
            continue;
        }
        setRecordValue(trovata->colonne, stazione ? u"KQ01_NOTEZERIRAD"_s : u"KQ01_NOTE"_s, l.posizioni(11, 35));
    }
    return piano;
}

} // namespace

FormatoImportazione formatoCimaroli()
{
    FormatoImportazione f;
    f.nome = u"TIPO10"_s;
    f.forma = Forma::UnaPerGruppo;
    f.scriveNomeCliente = false;
    f.larghezzaOrigine = 662;
    f.chiusura = Chiusura::DomandaElimina;
    // The grouped layouts keep the office under the hourglass until the
    // closing question is answered.
    f.clessidra = true;
    f.pianifica = [g = jhGruppiCimaroli()](const SorgenteImportazione &s) { return jhPianificaGruppi(g, s); };
    return f;
}

FormatoImportazione formatoSirtoni()
{
    FormatoImportazione f;
    f.nome = u"TIPO35"_s;
    f.forma = Forma::UnaPerGruppo;
    // The piece keeps the whole line without its blanks at either end: no
    // reader of this customer cuts fields back out of it by position.
    f.origineRifilata = true;
    f.chiusura = Chiusura::DomandaElimina;
    f.clessidra = true;
    f.pianifica = [g = jhGruppiSirtoni()](const SorgenteImportazione &s) { return jhPianificaGruppi(g, s); };
    return f;
}

FormatoImportazione formatoPlumeri()
{
    FormatoImportazione f;
    f.nome = u"TIPO3"_s;
    f.forma = Forma::UnaPerRiga;
    f.scriveImportato = true;
    f.chiusura = Chiusura::Nessuna;
    f.pianifica = &jhPianificaPlumeri;
    return f;
}

} // namespace tz::importazione

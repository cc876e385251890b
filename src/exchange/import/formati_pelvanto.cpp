#include "exchange/import/formati_pelvanto.h"

#include "core/convert.h"
#include "core/settings.h"
#include "exchange/modaml/modaml.h"
#include "platform/db/schema.h"
#include "platform/db/testodigitato.h"

#include <QFileInfo>

namespace tz::importazione {

using namespace Qt::StringLiterals;
using records::CampoLettura;
using records::Lettura;
using records::Rifila;
using records::SeVuoto;

namespace {


// Trimmed at both ends: most of the customers' fields are.
CampoLettura jfRifilato(const QString &nome, int da, int larghezza, const QString &colonna = {})
{
    return records::campoTesto(nome, da, larghezza, colonna, Rifila::Entrambi);
}


CampoLettura jfData(const QString &nome, int da, int larghezza, Lettura lettura, const QString &colonna)
{
    CampoLettura c = records::campoData(nome, da, larghezza, lettura, colonna);
    // A delivery-note date the line does not give is no date at all: the
    // work order would carry none, so the file is sent back instead.
    c.seVuoto = SeVuoto::Errore;
    return c;
}

// The declared width of a text column of the work orders; 0 when it has none.
int jfLarghezzaKq01(const QString &colonna)
{
    if (const TableDef *t = SchemaRegistry::instance().table(u"KQ01_SCHEDE"_s))
        if (const ColumnDef *c = t->column(colonna); c && c->type == ColumnType::Text)
            return c->width;
    return 0;
}

// A text field exactly as the line holds it (Letto::campo trims it).
QString jfComeLetto(const Letto &l, QStringView nome)
{
    const DbValue v = l.record.valore(nome);
    return v.isText() ? v.text() : QString();
}

QString jfTroppoLungo(int larghezza, const QString &colonna)
{
    return u"è più lungo dei %1 caratteri di %2"_s.arg(larghezza).arg(colonna);
}

// ---------------------------------------------------------------- Moda-ML

PianoImportazione jfPianificaModaMl(const SorgenteImportazione &s)
{
    PianoImportazione piano;
    // The document is read whole from its file: the list of its lines has
    // lost the bytes of its accented letters, and an element may spread
    // over several lines.
    const TipoModaMl tipo = tipoModaMlDaNome(QFileInfo(s.dati.file).fileName());
    LetturaModaMl lettura = leggiFileModaMl(s.dati.file, tipo);
    if (!lettura.ok()) {
        piano.errore = lettura.messaggio();
        return piano;
    }
    piano.dispo.reserve(lettura.ordini.size());
    for (OrdineModaMl &o : lettura.ordini) {
        DispoDaScrivere d;
        d.riga = o.riga;
        d.colonne = std::move(o.colonne);
        d.metri = o.metri;
        d.descrizioneLog = o.testoLog;
        piano.dispo.append(std::move(d));
    }
    return piano;
}

// ---------------------------------------------------------------- Pelvanto

const records::Tracciato &jfPelvantoDispo()
{
    static const records::Tracciato t = [] {
        records::Tracciato t;
        t.nome = u"disposizione"_s;
        t.prefissi = {"D"};
        t.posizione = 1;
        t.campi = {
            records::campoTesto(u"ordine cliente"_s, 2, 6, u"KQ01_DISPOCLI"_s),
            records::campoTesto(u"numero bolla"_s, 8, 10, u"KQ01_BOLLAN"_s),
            jfData(u"data bolla"_s, 24, 8, Lettura::DataAaaaMmGg, u"KQ01_BOLLAD"_s),
            jfRifilato(u"articolo"_s, 32, 5, u"KQ01_ARTICOLO"_s),
            records::campoTesto(u"disegno"_s, 37, 5, u"KQ01_DISEGNO"_s),
            records::campoTesto(u"colore"_s, 42, 3, u"KQ01_COLORE"_s),
            records::campoTesto(u"testo"_s, 45, 5, u"KQ01_TXT2"_s),
            records::campoTesto(u"articolo cliente"_s, 52, 10, u"KQ01_CLI_ARTIC"_s),
            records::campoNumero(u"metri"_s, 86, 7, Lettura::Val, 100, SeVuoto::Zero),
            jfRifilato(u"finissaggio"_s, 93, 15, u"KQ01_FINISSAG"_s),
            // A blank weight is no weight (Null), not a weight of 0.
            records::campoNumero(u"peso al metro"_s, 108, 4, Lettura::Valuta, 1, SeVuoto::Nullo, u"KQ01_PESOMTL"_s),
            jfRifilato(u"stagione"_s, 112, 3, u"KQ01_STAGIONE"_s),
            jfRifilato(u"codice riferimento"_s, 115, 1, u"KQ01_RD3"_s),
            jfRifilato(u"riferimento"_s, 116, 18, u"KQ01_RD4"_s),
            jfRifilato(u"colore cliente"_s, 134, 6, u"KQ01_COLOCLI"_s),
            jfRifilato(u"finissaggio esteso"_s, 140, 20, u"KQ01_FINISSAGGIO"_s),
            jfRifilato(u"destinazione"_s, 160, 15, u"KQ01_DESTINA"_s),
            jfRifilato(u"riferimento 1"_s, 175, 2, u"KQ01_RD1"_s),
            jfRifilato(u"lettera norma"_s, 177, 1, u"KQ01_RD2"_s),
            jfRifilato(u"altezza minima"_s, 178, 3, u"KQ01_ALTEZZAUT"_s),
            jfRifilato(u"altezza massima"_s, 181, 3, u"KQ01_ALTEZZA"_s),
            jfRifilato(u"committente"_s, 184, 24, u"KQ01_COMMITT"_s),
        };
        return t;
    }();
    return t;
}

const records::Tracciato &jfPelvantoNota()
{
    static const records::Tracciato t = [] {
        records::Tracciato t;
        t.nome = u"nota"_s;
        t.piuLungaDi = -1; // every line that is not a work order, an empty one too
        t.campi = {
            jfRifilato(u"nota"_s, 9, 80),
            jfRifilato(u"pezza campione"_s, 90, 1),
        };
        return t;
    }();
    return t;
}

// The composition: up to four pairs of a fibre code (3 characters) and its
// percentage (3 characters), each pair with a fibre written as
// percentage, "% " and code, with nothing between two pairs.
QString jfPelvantoComposizione(const Letto &l)
{
    // A line without fibres gives an empty composition, not a missing one.
    QString c = u""_s;
    for (int k = 0; k < 4; ++k) {
        const QString fibra = l.posizioni(62 + 6 * k, 3).trimmed();
        if (!fibra.isEmpty())
            c += l.posizioni(65 + 6 * k, 3).trimmed() + u"% "_s + fibra;
    }
    return c;
}

// The norm key of [EXP] in zerirad.ini a work-order line names by its norm
// letter and its reference; empty when the form's norm stands.
QString jfPelvantoChiaveNorma(const Letto &l)
{
    const QString lettera = jfComeLetto(l, u"lettera norma");
    const bool conRiferimento = !jfComeLetto(l, u"riferimento").isEmpty();
    if (lettera == u"T"_s)
        return conRiferimento ? u"QuzotIND"_s : u"Quzot"_s;
    if (lettera == u"P"_s)
        return conRiferimento ? u"QuzopIND"_s : u"Quzop"_s;
    return {};
}

PianoImportazione jfPianificaPelvanto(const SorgenteImportazione &s)
{
    static const QString campione = u"CREARE PEZZA CAMPIONE. "_s;
    PianoImportazione piano;
    const records::Tracciato &tDispo = jfPelvantoDispo();
    const records::Tracciato &tNota = jfPelvantoNota();
    const int larghezzaNote = jfLarghezzaKq01(u"KQ01_NOTEZERIRAD"_s);
    const int larghezzaNorma = jfLarghezzaKq01(u"KQ01_NORMA"_s);
    auto fallisce = [&](const records::ErroreLettura &e) {
        piano.errore = e.messaggio();
        piano.dispo.clear();
        return piano;
    };
    for (const records::RigaCaricata &riga : s.righe) {
        const bool dispo = tDispo.accetta(riga.testo);
        records::ErroreLettura err;
        std::optional<records::RecordLetto> rec = records::leggiRecord(dispo ? tDispo : tNota, riga, s.nomeFile, &err);
        if (!rec)
            return fallisce(err);
        const Letto l{&riga, std::move(*rec), riga.decodificata()};

        if (dispo) {
            DispoDaScrivere d;
            d.riga = riga.numero;
            d.colonne = l.record.colonne();
            setRecordValue(d.colonne, u"KQ01_ORDINE"_s, jfComeLetto(l, u"ordine cliente"));
            setRecordValue(d.colonne, u"KQ01_COMPOSIZ"_s, jfPelvantoComposizione(l));
            setRecordValue(d.colonne, u"KQ01_ALTMINMAX"_s,
                           jfComeLetto(l, u"altezza minima") + u'/' + jfComeLetto(l, u"altezza massima"));
            const QString chiave = jfPelvantoChiaveNorma(l);
            if (!chiave.isEmpty()) {
                // A key (or a settings file) that is missing gives the empty
                // norm: the work order is imported without one.
                const QString letta = LeggiIni(pathZeriradIni(), u"EXP"_s, chiave);
                const QString norma = testoNonNullo(letta);
                records::ErroreLettura e{s.nomeFile, riga.numero, u"lettera norma"_s, 177, 177,
                                         jfComeLetto(l, u"lettera norma"), {}};
                if (larghezzaNorma > 0 && norma.size() > larghezzaNorma) {
                    e.motivo = u"chiede la norma della chiave %1 della sezione [EXP] di zerirad.ini, \"%2\", che "
                               "%3"_s.arg(chiave, norma, jfTroppoLungo(larghezzaNorma, u"KQ01_NORMA"_s));
                    return fallisce(e);
                }
                setRecordValue(d.colonne, u"KQ01_NORMA"_s, norma);
            }
            d.metri = l.numero(u"metri");
            d.descrizioneLog = l.posizioni(32, 5);
            piano.dispo.append(std::move(d));
            continue;
        }

        // A note line: on the work order of the last "D" line above it.
        const QString nota = jfComeLetto(l, u"nota");
        const QString flag = jfComeLetto(l, u"pezza campione");
        if (piano.dispo.isEmpty()) {
            if (nota.isEmpty() && flag.isEmpty()) {
                piano.saltate.append({riga.numero, u"riga vuota prima della prima disposizione"_s});
                continue;
            }
            return fallisce({s.nomeFile, riga.numero, u"nota"_s, 9, 88, nota,
                             u"è una nota prima di ogni riga \"D\": non ha una disposizione a cui andare"_s});
        }
        DispoDaScrivere &d = piano.dispo.last();
        QString note = NullInTesto(recordValue(d.colonne, u"KQ01_NOTEZERIRAD"_s));
        if (!flag.isEmpty())
            note += campione;
        note += nota;
        if (larghezzaNote > 0 && note.size() > larghezzaNote)
            return fallisce({s.nomeFile, riga.numero, u"nota"_s, 9, 88, nota,
                             u"porta le note della disposizione della riga %1 oltre i %2 caratteri di "
                             "KQ01_NOTEZERIRAD"_s.arg(d.riga).arg(larghezzaNote)});
        setRecordValue(d.colonne, u"KQ01_NOTEZERIRAD"_s, note);
        setRecordValue(d.colonne, u"KQ01_RD5"_s, flag);
    }
    return piano;
}

// ---------------------------------------------------------------- Zeltra

// The byte positions (from 1) of a delimited field of a line, as the
// record layer cuts it.
std::pair<int, int> jfPosizioniDelimitate(const records::Tracciato &t, QByteArrayView riga, int campo)
{
    qsizetype inizio = 0;
    for (int k = 1; k < campo; ++k) {
        const qsizetype i = riga.indexOf(*t.separatore, inizio);
        if (i < 0)
            return {0, 0};
        inizio = i + 1;
    }
    qsizetype fine = riga.indexOf(*t.separatore, inizio);
    if (fine < 0)
        fine = riga.size();
    return {int(inizio + 1), int(qMax(fine, inizio + 1))};
}

// The first text of a planned work order longer than its column, named by
// the field it was read from; the empty text when all of them fit.
QString jfControllaLarghezze(const records::Tracciato &t, const SorgenteImportazione &s, const PianoImportazione &p)
{
    for (const DispoDaScrivere &d : p.dispo) {
        for (const CampoLettura &c : t.campi) {
            if (c.colonna.isEmpty())
                continue;
            const DbValue v = recordValue(d.colonne, c.colonna);
            const int larghezza = jfLarghezzaKq01(c.colonna);
            if (!v.isText() || larghezza <= 0 || v.text().size() <= larghezza)
                continue;
            records::ErroreLettura e{s.nomeFile, d.riga, c.nome, 0, 0, v.text(), jfTroppoLungo(larghezza, c.colonna)};
            for (const records::RigaCaricata &r : s.righe)
                if (r.numero == d.riga) {
                    std::tie(e.da, e.a) = t.separatore ? jfPosizioniDelimitate(t, r.testo, c.inizio)
                                                       : std::pair{c.inizio, c.inizio + c.larghezza - 1};
                    break;
                }
            return e.messaggio();
        }
    }
    return {};
}

} // namespace

QString intestazioneModaMl(const QString &file)
{
    return tipoModaMlDaNome(QFileInfo(file).fileName()) == TipoModaMl::Disposizione
               ? u"Legge DisposizioneStampatessuti_......xml  (un file per ogni DISPO, un file importa una dispo"_s
               : u"Legge AvvisoSpedizioneTessuti_......xml   (un file per DDT, un file importa più dispo)"_s;
}

FormatoImportazione formatoModaMl()
{
    FormatoImportazione f;
    f.nome = u"TIPO36 xml"_s;
    f.pianifica = &jfPianificaModaMl;
    f.intestazioneLog = &intestazioneModaMl;
    f.chiusura = Chiusura::Nessuna;
    return f;
}

FormatoImportazione formatoPelvanto()
{
    FormatoImportazione f;
    f.nome = u"TIPO34"_s;
    f.pianifica = &jfPianificaPelvanto;
    f.chiusura = Chiusura::DomandaElimina;
    return f;
}

FormatoImportazione formatoDravimo()
{
    FormatoImportazione f;
    f.nome = u"TIPO22"_s;
    f.forma = Forma::UnaPerRiga;
    f.tracciato.nome = u"disposizione"_s;
    f.tracciato.piuLungaDi = 30;
    f.tracciato.campi = {
        jfRifilato(u"articolo"_s, 2, 20, u"KQ01_ARTICOLO"_s),
        records::campoTesto(u"disegno"_s, 22, 20, u"KQ01_DISEGNO"_s),
        records::campoTesto(u"colore"_s, 42, 20, u"KQ01_COLORE"_s),
        records::campoTesto(u"riferimento cliente"_s, 62, 10, u"KQ01_DISPOCLI"_s),
        records::campoTesto(u"altezza utile"_s, 72, 3, u"KQ01_ALTEZZAUT"_s),
        records::campoTesto(u"altezza"_s, 75, 3, u"KQ01_ALTEZZA"_s),
        // Past the end of a short line the metres are blank: 0, so skipped.
        records::campoNumero(u"metri"_s, 78, 10, Lettura::Val, 100, SeVuoto::Zero),
        // The weights are sent as "n.d." as often as blank: either is a
        // weight of 0 (the line itself is kept whole in KQ01_IMPORTATO).
        records::campoTesto(u"peso al metro"_s, 88, 5),
        records::campoTesto(u"peso al metro quadro"_s, 93, 5),
        records::campoTesto(u"numero bolla"_s, 98, 5, u"KQ01_BOLLAN"_s),
    };
    f.campoMetri = u"metri"_s;
    f.saltaMetriNonPositivi = true;
    f.scriveImportato = true;
    f.colonneDispo = [](const Letto &l, RecordValues &v) {
        setRecordValue(v, u"KQ01_PESOMTL"_s, NullInValuta(DbValue(jfComeLetto(l, u"peso al metro"))));
        setRecordValue(v, u"KQ01_PESOMTQ"_s, NullInValuta(DbValue(jfComeLetto(l, u"peso al metro quadro"))));
    };
    f.descrizioneLog = [](const Letto &l) { return l.posizioni(104, 25); };
    f.chiusura = Chiusura::Nessuna;
    return f;
}

FormatoImportazione formatoZeltra()
{
    FormatoImportazione f;
    f.nome = u"TIPO15"_s;
    f.forma = Forma::UnaPerRiga;
    f.tracciato.nome = u"disposizione"_s;
    f.tracciato.piuLungaDi = 3;
    // Ten fields, each ended by a tab; what follows the tenth tab is the
    // eleventh "field", never read.
    f.tracciato.separatore = '\t';
    f.tracciato.numeroCampi = 11;
    f.tracciato.ultimoPrendeResto = true;
    CampoLettura metri = records::campoNumero(u"metri"_s, 10, 0, Lettura::Valuta, 100, SeVuoto::Zero);
    CampoLettura data = jfData(u"data bolla"_s, 8, 0, Lettura::DataBarre, u"KQ01_BOLLAD"_s);
    f.tracciato.campi = {
        records::campoTesto(u"articolo"_s, 1, 0),
        records::campoTesto(u"anno ordine"_s, 2, 0, u"KQ01_ANNORDINE"_s),
        records::campoTesto(u"articolo cliente"_s, 3, 0),
        records::campoTesto(u"disegno"_s, 4, 0, u"KQ01_DISEGNO"_s),
        records::campoTesto(u"colore"_s, 5, 0, u"KQ01_COLORE"_s),
        records::campoTesto(u"composizione"_s, 6, 0, u"KQ01_COMPOSIZ"_s),
        records::campoTesto(u"numero bolla"_s, 7, 0, u"KQ01_BOLLAN"_s),
        data,
        records::campoTesto(u"riferimento cliente"_s, 9, 0, u"KQ01_DISPOCLI"_s),
        metri,
    };
    f.campoMetri = u"metri"_s;
    f.colonneDispo = [](const Letto &l, RecordValues &v) {
        // The article and the customer's code are cut on purpose; every
        // other field is written whole or refused.
        setRecordValue(v, u"KQ01_ARTICOLO"_s, jfComeLetto(l, u"articolo").left(25));
        setRecordValue(v, u"KQ01_CLI_ARTIC"_s, jfComeLetto(l, u"articolo cliente").left(25));
    };
    f.descrizioneLog = [](const Letto &l) { return jfComeLetto(l, u"articolo cliente"); };
    f.scriveImportato = false;
    f.chiusura = Chiusura::Messaggio;
    f.testoChiusura = u"Importazione completata"_s;

    const FormatoImportazione tabella = f;
    f.pianifica = [tabella](const SorgenteImportazione &s) {
        PianoImportazione piano = pianificaTracciato(tabella, s);
        if (!piano.errore.isEmpty() || piano.dispo.isEmpty())
            return piano;
        const QString errore = jfControllaLarghezze(tabella.tracciato, s, piano);
        if (!errore.isEmpty()) {
            piano.dispo.clear();
            piano.errore = errore;
            return piano;
        }
        // Every work order of the file goes to the destination of the
        // workplace, read once for the whole file. A key that is missing
        // gives an empty text, stored as such (not Null).
        const QString ini = pathZeriradIni();
        const auto chiave = [&ini](const QString &nome) {
            const QString v = LeggiIni(ini, u"Importa"_s, nome);
            return testoNonNullo(v);
        };
        struct Destinazione {
            QString colonna, chiave, valore;
        };
        const QList<Destinazione> colonne = {
            {u"KQ01_DESTINA"_s, u"Dest15"_s, chiave(u"Dest15"_s)},
            {u"KQ01_INDIRDEST"_s, u"Desta15"_s, chiave(u"Desta15"_s)},
            {u"KQ01_INDIRDEST2"_s, u"Destb15"_s, chiave(u"Destb15"_s)},
        };
        for (const Destinazione &c : colonne) {
            const int larghezza = jfLarghezzaKq01(c.colonna);
            if (larghezza > 0 && c.valore.size() > larghezza) {
                piano.dispo.clear();
                piano.errore = u"%1: la chiave %2 della sezione [Importa] di zerirad.ini, \"%3\", %4"_s.arg(
                    s.nomeFile, c.chiave, c.valore, jfTroppoLungo(larghezza, c.colonna));
                return piano;
            }
        }
        // The supplier is the customer itself, named as KQ01_CODDES names it.
        const QString fornitore = nomeClienteDispo(s.dati);
        for (DispoDaScrivere &d : piano.dispo) {
            for (const Destinazione &c : colonne)
                setRecordValue(d.colonne, c.colonna, c.valore);
            setRecordValue(d.colonne, u"KQ01_FORNITORE"_s, fornitore);
        }
        return piano;
    };
    return f;
}

} // namespace tz::importazione

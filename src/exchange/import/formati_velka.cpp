#include "exchange/import/formati_velka.h"

#include "core/convert.h"
#include "core/settings.h"
#include "platform/db/testodigitato.h"

namespace tz::importazione {

using namespace Qt::StringLiterals;
using records::Lettura;
using records::Rifila;

namespace {

// A text field as it was read (its own trim rule only): Letto::campo trims
// every text, and these layouts keep the blanks of the fields they take as
// they stand.
QString jgCampo(const Letto &l, QStringView nome)
{
    const DbValue v = l.record.valore(nome);
    return testoComeSalvato(v);
}

// A line of blanks only (or nothing) announces nothing: it is passed over
// and listed, rather than becoming a work order or a piece of empty fields.
QString jgRigaVuota(const Letto &l)
{
    return trimBlanks(l.testo()).isEmpty() ? u"riga vuota"_s : QString();
}

// The mill's name for the heading of the work orders, read once per run;
// empty (not Null) when the key is missing. nullopt, with the message, when
// TarnoZT.ini stands but cannot be read: every work order would be headed
// by no mill.
std::optional<QString> jgNomeDitta(QString *errore)
{
    bool illeggibile = false;
    const ProfileFile::Parsed tarno = LeggiIniTutto(pathTarnoIni(), &illeggibile);
    if (illeggibile) {
        *errore = u"Impossibile leggere TarnoZT.ini ([Varie] NomeDitta): nessuna disposizione importata."_s;
        return std::nullopt;
    }
    return testoNonNullo(tarno.value(u"Varie"_s, u"NomeDitta"_s));
}

// A whole number written as the columns that hold widths as text keep it.
QString jgNumeroTesto(Amount a)
{
    return a.toDecimalString();
}

// --- Velka -----------------------------------------------------------------

FormatoImportazione jgVelkaTracciato()
{
    FormatoImportazione f;
    f.nome = u"TIPO6"_s;
    f.forma = Forma::UnaPerRiga;
    f.tracciato.nome = u"disposizione Velka"_s;
    f.tracciato.piuLungaDi = -1; // every line is a work order, a short one too
    f.tracciato.campi = {
        records::campoTesto(u"riferimento disposizione"_s, 1, 10, u"KQ01_DISPOCLI"_s),
        records::campoTesto(u"ordine"_s, 11, 12, u"KQ01_ORDINE"_s),
        records::campoTesto(u"articolo"_s, 30, 15, u"KQ01_ARTICOLO"_s),
        records::campoTesto(u"colore"_s, 45, 5, u"KQ01_COLORE"_s),
        records::campoTesto(u"pezza cliente"_s, 51, 8),
        records::campoNumero(u"metri"_s, 59, 5, Lettura::Val, 100),
        records::campoTesto(u"numero bolla"_s, 64, 6, u"KQ01_BOLLAN"_s),
        records::campoData(u"data bolla"_s, 70, 6, Lettura::DataAaMmGg, u"KQ01_BOLLAD"_s),
        records::campoTesto(u"fornitore"_s, 76, 40, u"KQ01_FORNITORE"_s),
    };
    f.campoMetri = u"metri"_s;
    f.salta = &jgRigaVuota;
    f.descrizioneLog = [](const Letto &l) { return trimBlanks(jgCampo(l, u"riferimento disposizione")) + u" - "_s; };
    f.scriveNomeCliente = false;
    f.larghezzaOrigine = 150;
    f.origineRifilata = true;
    // The piece number as the customer writes it, blanks and all.
    f.numeroPezzaCliente = [](const Letto &l, const DatiModulo &) { return jgCampo(l, u"pezza cliente"); };
    f.chiusura = Chiusura::DomandaElimina;
    // The office waits under the hourglass until the file is dealt with.
    f.clessidra = true;
    return f;
}

// --- Barocchi --------------------------------------------------------------

FormatoImportazione jgBarocchiTracciato()
{
    FormatoImportazione f;
    f.nome = u"TIPO2"_s;
    f.forma = Forma::UnaPerGruppo;
    f.tracciato.nome = u"pezza Barocchi"_s;
    f.tracciato.piuLungaDi = -1;
    f.tracciato.campi = {
        records::campoTesto(u"articolo"_s, 1, 7, u"KQ01_ARTICOLO"_s),
        records::campoTesto(u"disegno"_s, 8, 6, u"KQ01_DISEGNO"_s),
        records::campoTesto(u"colore"_s, 14, 5, u"KQ01_COLORE"_s),
        records::campoTesto(u"pezza cliente"_s, 19, 10, {}, Rifila::Entrambi),
        records::campoNumero(u"metri"_s, 29, 9, Lettura::Val, 100),
        records::campoTesto(u"altezza minima"_s, 45, 3),
        records::campoTesto(u"altezza massima"_s, 48, 3),
        records::campoNumero(u"altezza utile"_s, 51, 3, Lettura::Val),
        records::campoTesto(u"peso minimo"_s, 57, 3),
        records::campoTesto(u"peso massimo"_s, 60, 3),
        records::campoTesto(u"composizione"_s, 68, 25, u"KQ01_COMPOSIZ"_s),
        records::campoTesto(u"fornitore"_s, 93, 30, u"KQ01_FORNITORE"_s),
        records::campoTesto(u"numero bolla"_s, 123, 10, u"KQ01_BOLLAN"_s),
        records::campoData(u"data bolla"_s, 133, 6, Lettura::DataGgMmAa, u"KQ01_BOLLAD"_s),
        records::campoTesto(u"riferimento disposizione"_s, 139, 6, u"KQ01_DISPOCLI"_s),
        records::campoTesto(u"destinazione"_s, 154, 30, u"KQ01_DESTINA"_s),
        records::campoTesto(u"indirizzo destinazione"_s, 184, 30, u"KQ01_INDIRDEST"_s),
        records::campoTesto(u"località destinazione"_s, 214, 30, {}, Rifila::Entrambi),
        records::campoTesto(u"CAP destinazione"_s, 244, 5, {}, Rifila::Entrambi),
        records::campoTesto(u"provincia destinazione"_s, 249, 3, {}, Rifila::Entrambi),
        records::campoTesto(u"committente"_s, 252, 6, u"KQ01_COMMITT"_s),
        records::campoTesto(u"riferimento 2"_s, 258, 6, u"KQ01_RD2"_s),
    };
    f.campoMetri = u"metri"_s;
    f.salta = &jgRigaVuota;
    // Article, design and colour; supplier, delivery note and its date, the
    // customer's reference: both compared exactly, blanks and case included.
    // The unit separator keeps the pair apart on short lines.
    f.chiaveGruppo = [](const Letto &l) { return l.posizioni(1, 18) + QChar(0x1f) + l.posizioni(93, 52); };
    f.colonneDispo = [](const Letto &l, RecordValues &v) {
        setRecordValue(v, u"KQ01_ALTMINMAX"_s, jgCampo(l, u"altezza minima") + u"/"_s + jgCampo(l, u"altezza massima"));
        setRecordValue(v, u"KQ01_ALTEZZAUT"_s, jgNumeroTesto(l.numero(u"altezza utile")));
        setRecordValue(v, u"KQ01_PESMINMAX"_s, jgCampo(l, u"peso minimo") + u"/"_s + jgCampo(l, u"peso massimo"));
        setRecordValue(v, u"KQ01_INDIRDEST2"_s,
                       jgCampo(l, u"CAP destinazione") + u" "_s + jgCampo(l, u"località destinazione") + u" - "_s
                           + jgCampo(l, u"provincia destinazione"));
    };
    f.nomeClienteInvariato = true;
    f.larghezzaOrigine = 500;
    f.origineRifilata = true;
    f.numeroPezzaCliente = [](const Letto &l, const DatiModulo &) { return jgCampo(l, u"pezza cliente"); };
    f.chiusura = Chiusura::Nessuna;
    return f;
}

// One line of Barocchi's log: piece, article as it stands and the piece's
// metres; the work order's number goes before it.
QString jgBarocchiRigaLog(const QString &pezza, const QString &articolo, Amount metri)
{
    return pezza + u" - "_s + articolo + testoMetri(metri) + u" mt"_s;
}

// --- Obelia ----------------------------------------------------------------

FormatoImportazione jgObeliaTracciato()
{
    FormatoImportazione f;
    f.nome = u"TIPO12"_s;
    f.forma = Forma::UnaPerGruppo;
    f.tracciato.nome = u"pezza Obelia"_s;
    f.tracciato.piuLungaDi = -1;
    f.tracciato.campi = {
        records::campoTesto(u"fornitore"_s, 1, 40, u"KQ01_FORNITORE"_s, Rifila::Entrambi),
        records::campoTesto(u"numero bolla"_s, 41, 10, u"KQ01_BOLLAN"_s),
        records::campoData(u"data bolla"_s, 61, 8, Lettura::DataGgMmAaaa, u"KQ01_BOLLAD"_s),
        records::campoTesto(u"pezza cliente"_s, 69, 10),
        records::campoTesto(u"articolo"_s, 79, 20, u"KQ01_ARTICOLO"_s),
        records::campoTesto(u"composizione"_s, 139, 30, u"KQ01_COMPOSIZ"_s),
        records::campoNumero(u"altezza minima"_s, 179, 3, Lettura::Valuta),
        records::campoNumero(u"altezza massima"_s, 182, 3, Lettura::Valuta),
        records::campoNumero(u"peso minimo"_s, 185, 4, Lettura::Valuta),
        records::campoNumero(u"peso massimo"_s, 189, 4, Lettura::Valuta),
        records::campoTesto(u"colore"_s, 199, 6, u"KQ01_COLORE"_s),
        records::campoNumero(u"metri"_s, 245, 6, Lettura::Valuta, 100),
        records::campoTesto(u"bagno"_s, 259, 6, u"KQ01_BAGNO"_s, Rifila::Entrambi),
        records::campoTesto(u"testo cliente"_s, 290, 5, u"KQ01_TXT2"_s, Rifila::Entrambi),
    };
    f.campoMetri = u"metri"_s;
    f.contaPezze = true;
    f.salta = &jgRigaVuota;
    f.colonneDispo = [](const Letto &l, RecordValues &v) {
        // A delivery note without its date is dated 01/01/1900, as the
        // other layouts' blank dates.
        dataVuotaComeNulla(v, u"KQ01_BOLLAD"_s);
        // The limits as the customer writes them, leading zeros kept.
        setRecordValue(v, u"KQ01_ALTMINMAX"_s, l.posizioni(179, 3) + u"/"_s + l.posizioni(182, 3));
        setRecordValue(v, u"KQ01_PESMINMAX"_s, l.posizioni(185, 4) + u"/"_s + l.posizioni(189, 4));
        setRecordValue(v, u"KQ01_ALTEZZAUT"_s, jgNumeroTesto(l.numero(u"altezza minima")));
        setRecordValue(v, u"KQ01_ALTEZZA"_s, jgNumeroTesto(l.numero(u"altezza massima")));
        // The mean weight, a half to the even whole number (122.5 gives 122).
        const Amount somma = l.numero(u"peso minimo") + l.numero(u"peso massimo");
        setRecordValue(v, u"KQ01_PESOMTL"_s,
                       somma.dividedBy(Amount(2)).value_or(Amount()).round(0, Rounding::HalfEven));
    };
    f.descrizioneLog = [](const Letto &l) { return trimBlanks(jgCampo(l, u"articolo")) + u" - "_s; };
    f.nomeClienteInvariato = true;
    f.larghezzaOrigine = 662;
    f.numeroPezzaCliente = [](const Letto &l, const DatiModulo &) { return jgCampo(l, u"pezza cliente"); };
    f.chiusura = Chiusura::DomandaElimina;
    f.clessidra = true;
    return f;
}

// The plan of a run refused before any line is read.
PianoImportazione jgRifiutato(const QString &errore)
{
    PianoImportazione piano;
    piano.errore = errore;
    return piano;
}

} // namespace

FormatoImportazione formatoVelka()
{
    FormatoImportazione f = jgVelkaTracciato();
    f.pianifica = [](const SorgenteImportazione &s) {
        FormatoImportazione t = jgVelkaTracciato();
        QString errore;
        const std::optional<QString> letta = jgNomeDitta(&errore);
        if (!letta)
            return jgRifiutato(errore);
        const QString ditta = *letta;
        // The supplier is the destination and the ordering party too.
        t.colonneDispo = [ditta](const Letto &l, RecordValues &v) {
            const QString fornitore = jgCampo(l, u"fornitore");
            setRecordValue(v, u"KQ01_DESTINA"_s, fornitore);
            setRecordValue(v, u"KQ01_COMMITT"_s, fornitore);
            setRecordValue(v, u"KQ01_INTESTA"_s, ditta);
        };
        return pianificaTracciato(t, s);
    };
    return f;
}

FormatoImportazione formatoBarocchi()
{
    FormatoImportazione f = jgBarocchiTracciato();
    // The log has a line per piece, each with its work order's number: the
    // first piece's line is the work order's, the others follow it.
    f.pianifica = [](const SorgenteImportazione &s) {
        FormatoImportazione t = jgBarocchiTracciato();
        QString errore;
        const std::optional<QString> letta = jgNomeDitta(&errore);
        if (!letta)
            return jgRifiutato(errore);
        const QString ditta = *letta;
        const auto colonne = t.colonneDispo;
        t.colonneDispo = [colonne, ditta](const Letto &l, RecordValues &v) {
            colonne(l, v);
            setRecordValue(v, u"KQ01_INTESTA"_s, ditta);
        };
        // Each piece's metres for its log line (not written to the piece).
        t.metriInPezza = true;
        PianoImportazione piano = pianificaTracciato(t, s);
        for (DispoDaScrivere &d : piano.dispo) {
            QStringList righe;
            for (PezzaDaScrivere &p : d.pezze) {
                // The piece's record is its line as read: the article is
                // its first 7 characters.
                righe.append(jgBarocchiRigaLog(p.numeroCliente, p.origine.left(7), p.metri.value_or(Amount())));
                p.metri.reset();
            }
            d.logSenzaMetri = true;
            if (righe.isEmpty())
                continue;
            d.descrizioneLog = righe.takeFirst();
            d.altreRigheLog = righe;
        }
        return piano;
    };
    return f;
}

FormatoImportazione formatoObelia()
{
    FormatoImportazione f = jgObeliaTracciato();
    // The article block; a "*" in position 1 makes its line the last piece
    // of its work order: the lines after it start another even with the
    // same key.
    f.chiaveGruppo = [](const Letto &l) { return l.posizioni(79, 126); };
    f.asterisco = Asterisco::ChiudeConPezza;
    return f;
}

} // namespace tz::importazione

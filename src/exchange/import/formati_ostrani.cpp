#include "exchange/import/formati_ostrani.h"

#include "core/convert.h"
#include "core/settings.h"
#include "platform/cp1252.h"


#include <algorithm>

namespace tz::importazione {

using namespace Qt::StringLiterals;
using records::CampoLettura;
using records::Lettura;
using records::Rifila;
using records::SeVuoto;

namespace {



// A year-month-day date: blank (or zeros) is no date, an impossible one an error.
CampoLettura formatiJaData(const QString &nome, int da, const QString &colonna)
{
    return records::campoData(nome, da, 8, Lettura::DataAaaaMmGg, colonna);
}

bool formatiJaVuota(QByteArrayView riga)
{
    return std::all_of(riga.begin(), riga.end(), [](char c) { return c == ' '; });
}

// The lines `passa` gives a reason for are passed over before they are
// read (listed with that reason); `leggi` reads the others, and its own
// passed-over lines join them in line order.
PianoImportazione formatiJaSenzaRighe(const SorgenteImportazione &s,
                                      const std::function<QString(QByteArrayView)> &passa,
                                      const std::function<PianoImportazione(const SorgenteImportazione &)> &leggi)
{
    QList<records::RigaCaricata> righe;
    QList<RigaSaltata> saltate;
    righe.reserve(s.righe.size());
    for (const records::RigaCaricata &r : s.righe) {
        const QString motivo = passa(r.testo);
        if (motivo.isEmpty())
            righe.append(r);
        else
            saltate.append({r.numero, motivo});
    }
    const SorgenteImportazione restanti{righe, s.dati, s.nomeFile, s.connessione};
    PianoImportazione piano = leggi(restanti);
    saltate.append(piano.saltate);
    std::stable_sort(saltate.begin(), saltate.end(),
                     [](const RigaSaltata &a, const RigaSaltata &b) { return a.riga < b.riga; });
    piano.saltate = saltate;
    return piano;
}

QString formatiJaVuotaMotivo(QByteArrayView riga)
{
    return formatiJaVuota(riga) ? u"riga vuota"_s : QString();
}

// The one rule of these layouts for a line that does not read. The lines
// `passa` gives a reason for (blank ones) are passed over before reading;
// any other line that stops short of `finoA`, the last byte a piece needs
// (a cut line, a burst of binary junk), refuses the file with a message
// naming it, as does a control character anywhere: such a line would read
// as a piece with no article and no metres, or open a work order of its own.
void formatiJaRigheComplete(FormatoImportazione &f, int finoA, std::function<QString(QByteArrayView)> passa)
{
    f.tracciato.piuLungaDi = finoA - 1;
    f.rifiutaIgnote = true;
    f.salta = nullptr;
    const FormatoImportazione perTracciato = f;
    f.pianifica = [perTracciato, passa = std::move(passa)](const SorgenteImportazione &s) {
        return formatiJaSenzaRighe(
            s, passa,
            [&perTracciato](const SorgenteImportazione &restanti) { return pianificaTracciato(perTracciato, restanti); });
    };
}

// The article as the log line gives it, then the separator before the metres.
std::function<QString(const Letto &)> formatiJaDescrizione(int da, int larghezza)
{
    return [da, larghezza](const Letto &l) { return l.posizioni(da, larghezza).trimmed() + u" - "_s; };
}

// Widths are kept as text in the work order: the number as it reads ("140").
QString formatiJaNumeroTesto(const Letto &l, QStringView campo)
{
    return NullInTesto(DbValue(l.numero(campo)));
}

} // namespace

FormatoImportazione formatoVandoro()
{
    FormatoImportazione f;
    f.nome = u"TIPO8"_s;
    f.forma = Forma::UnaPerRiga;
    f.tracciato.nome = u"pezza"_s;
    f.tracciato.campi = {
        records::campoTesto(u"disposizione cliente"_s, 1, 9, u"KQ01_DISPOCLI"_s),
        records::campoTesto(u"pezza cliente"_s, 10, 11),
        records::campoTesto(u"articolo"_s, 21, 7, u"KQ01_ARTICOLO"_s),
        records::campoTesto(u"disegno"_s, 28, 5, u"KQ01_DISEGNO"_s),
        records::campoTesto(u"colore"_s, 33, 4, u"KQ01_COLORE"_s),
        records::campoTesto(u"articolo cliente"_s, 37, 15, u"KQ01_CLI_ARTIC"_s),
        records::campoNumero(u"metri"_s, 52, 5, Lettura::Valuta, 10),
        records::campoTesto(u"ordine"_s, 76, 30, u"KQ01_ORDINE"_s, Rifila::Entrambi),
        records::campoTesto(u"fornitore"_s, 112, 50, u"KQ01_FORNITORE"_s, Rifila::Entrambi),
        records::campoTesto(u"committente"_s, 162, 30, u"KQ01_COMMITT"_s),
        records::campoTesto(u"destinazione"_s, 198, 50, u"KQ01_DESTINA"_s, Rifila::Entrambi),
        records::campoTesto(u"indirizzo destinazione"_s, 248, 40, u"KQ01_INDIRDEST"_s),
        records::campoTesto(u"località destinazione"_s, 288, 30, {}, Rifila::Entrambi),
        records::campoTesto(u"provincia destinazione"_s, 318, 2, {}, Rifila::Entrambi),
        records::campoTesto(u"CAP destinazione"_s, 320, 5, {}, Rifila::Entrambi),
    };
    f.campoMetri = u"metri"_s;
    f.colonneDispo = [](const Letto &l, RecordValues &v) {
        // "12345 ALFA - AB"
        setRecordValue(v, u"KQ01_INDIRDEST2"_s,
                       l.campo(u"CAP destinazione") + u' ' + l.campo(u"località destinazione") + u" - "_s
                           + l.campo(u"provincia destinazione"));
    };
    f.descrizioneLog = formatiJaDescrizione(21, 7);
    f.scriveNomeCliente = false;
    f.larghezzaOrigine = 500;
    // The customer's piece number with its blanks: the exports look it up so.
    f.numeroPezzaCliente = [](const Letto &l, const DatiModulo &) { return l.posizioni(10, 11); };
    f.chiusura = Chiusura::DomandaElimina;
    // A line that ends with its metres (56) reads its later fields empty.
    formatiJaRigheComplete(f, 56, &formatiJaVuotaMotivo);
    return f;
}

FormatoImportazione formatoVarostel()
{
    FormatoImportazione f;
    f.nome = u"TIPO18"_s;
    f.forma = Forma::UnaPerGruppo;
    f.tracciato.nome = u"pezza"_s;
    f.tracciato.campi = {
        records::campoTesto(u"pezza cliente"_s, 5, 9, {}, Rifila::Entrambi),
        records::campoTesto(u"articolo"_s, 24, 8, u"KQ01_ARTICOLO"_s),
        records::campoTesto(u"disegno"_s, 32, 6, u"KQ01_DISEGNO"_s),
        records::campoTesto(u"colore"_s, 38, 6, u"KQ01_COLORE"_s),
        records::campoTesto(u"finissaggio"_s, 44, 2, u"KQ01_FINISSAGGIO"_s),
        records::campoTesto(u"articolo cliente"_s, 46, 15, u"KQ01_CLI_ARTIC"_s),
        records::campoTesto(u"composizione"_s, 61, 45, u"KQ01_COMPOSIZ"_s),
        records::campoTesto(u"altezza minima e massima"_s, 106, 7, u"KQ01_ALTMINMAX"_s),
        records::campoNumero(u"altezza utile"_s, 106, 3, Lettura::Val),
        records::campoNumero(u"altezza"_s, 110, 3, Lettura::Valuta),
        records::campoNumero(u"metri"_s, 113, 6, Lettura::Valuta, 100),
        records::campoTesto(u"disposizione cliente"_s, 126, 10, u"KQ01_DISPOCLI"_s),
        records::campoTesto(u"fornitore"_s, 136, 6, u"KQ01_FORNITORE"_s),
        formatiJaData(u"data bolla"_s, 160, u"KQ01_BOLLAD"_s),
        records::campoTesto(u"numero bolla"_s, 168, 9, u"KQ01_BOLLAN"_s, Rifila::Entrambi),
    };
    f.campoMetri = u"metri"_s;
    // Article, design, colour and finishing, with the byte before them.
    f.chiaveGruppo = [](const Letto &l) { return l.posizioni(23, 23); };
    f.colonneDispo = [](const Letto &l, RecordValues &v) {
        setRecordValue(v, u"KQ01_ALTEZZAUT"_s, formatiJaNumeroTesto(l, u"altezza utile"));
        setRecordValue(v, u"KQ01_ALTEZZA"_s, formatiJaNumeroTesto(l, u"altezza"));
        dataVuotaComeNulla(v, u"KQ01_BOLLAD"_s);
    };
    f.descrizioneLog = formatiJaDescrizione(24, 8);
    f.contaPezze = true;
    f.larghezzaOrigine = 662;
    f.numeroPezzaCliente = [](const Letto &l, const DatiModulo &) { return l.campo(u"pezza cliente"); };
    f.metriInPezza = true;
    f.chiusura = Chiusura::DomandaElimina;
    // A line that ends with its metres (118) reads its later fields empty.
    formatiJaRigheComplete(f, 118, &formatiJaVuotaMotivo);
    return f;
}

FormatoImportazione formatoOstrani()
{
    FormatoImportazione f;
    f.nome = u"TIPO13"_s;
    f.forma = Forma::UnaPerGruppo;
    f.tracciato.nome = u"pezza"_s;
    f.tracciato.campi = {
        records::campoTesto(u"pezza cliente"_s, 3, 10, {}, Rifila::Entrambi),
        records::campoTesto(u"numero bolla"_s, 13, 12, u"KQ01_BOLLAN"_s),
        formatiJaData(u"data bolla"_s, 25, u"KQ01_BOLLAD"_s),
        records::campoTesto(u"riferimento ordine"_s, 33, 8, u"KQ01_DISPOCLI"_s),
        records::campoTesto(u"articolo"_s, 44, 21, u"KQ01_ARTICOLO"_s),
        records::campoTesto(u"disegno"_s, 65, 6, u"KQ01_DISEGNO"_s),
        records::campoTesto(u"colore"_s, 71, 6, u"KQ01_COLORE"_s),
        records::campoNumero(u"metri"_s, 77, 7, Lettura::Valuta, 100),
        records::campoTesto(u"articolo cliente"_s, 93, 50, u"KQ01_CLI_ARTIC"_s),
        records::campoTesto(u"stagione"_s, 143, 50, u"KQ01_STAGIONE"_s),
        records::campoTesto(u"composizione"_s, 193, 50, u"KQ01_COMPOSIZ"_s),
        records::campoNumero(u"peso minimo"_s, 243, 4, Lettura::Valuta),
        records::campoNumero(u"peso al metro quadro"_s, 251, 4, Lettura::Valuta),
        records::campoNumero(u"altezza"_s, 255, 3, Lettura::Valuta),
        records::campoNumero(u"altezza utile"_s, 258, 3, Lettura::Val),
        records::campoTesto(u"riferimento 2"_s, 265, 3, u"KQ01_RD2"_s),
        records::campoTesto(u"numero ordine"_s, 310, 13, u"KQ01_ORDINE"_s, Rifila::Entrambi),
        records::campoTesto(u"riferimento 4"_s, 323, 14, u"KQ01_RD4"_s),
        records::campoTesto(u"divisione"_s, 337, 14, u"KQ01_DIVISIONE"_s),
        records::campoTesto(u"riferimento 3"_s, 351, 35, u"KQ01_RD3"_s),
        formatiJaData(u"data consegna"_s, 387, u"KQ01_CONSEGNA"_s),
    };
    f.campoMetri = u"metri"_s;
    // Delivery note and its date, order reference, three unread bytes,
    // article, design and colour. A line marked "*" never opens a work
    // order: it is a piece of the one open above it, whatever its key.
    f.chiaveGruppo = [](const Letto &l) { return l.posizioni(13, 64); };
    f.asterisco = Asterisco::Continua;
    f.colonneDispo = [](const Letto &l, RecordValues &v) {
        setRecordValue(v, u"KQ01_COLOCLI"_s, l.posizioni(93, 50));
        setRecordValue(v, u"KQ01_ALTEZZA"_s, formatiJaNumeroTesto(l, u"altezza"));
        setRecordValue(v, u"KQ01_ALTEZZAUT"_s, formatiJaNumeroTesto(l, u"altezza utile"));
        setRecordValue(v, u"KQ01_PESOMTL"_s, l.numero(u"peso minimo"));
        setRecordValue(v, u"KQ01_PESOMTQ"_s, l.numero(u"peso al metro quadro"));
        setRecordValue(v, u"KQ01_PESMINMAX"_s, l.posizioni(243, 4) + u'/' + l.posizioni(247, 4));
        // One implied decimal: "1234" is "123,4".
        setRecordValue(v, u"KQ01_RD1"_s, l.posizioni(261, 3) + u',' + l.posizioni(264, 1));
        setRecordValue(v, u"KQ01_FORNITORE"_s, l.posizioni(269, 6) + u' ' + l.posizioni(275, 35));
    };
    f.descrizioneLog = formatiJaDescrizione(44, 21);
    f.scriveNomeCliente = false;
    f.contaPezze = true;
    f.larghezzaOrigine = 662;
    f.numeroPezzaCliente = [](const Letto &l, const DatiModulo &) { return l.campo(u"pezza cliente"); };
    f.chiusura = Chiusura::DomandaElimina;

    // A complete row runs to the delivery date (387-394).
    formatiJaRigheComplete(f, 394, &formatiJaVuotaMotivo);
    return f;
}

QString fornitoreOstraniWJ()
{
    return LeggiIni(resolveIniPath(pathZeriradIni()), u"EXP"_s, u"FornitoreVrd"_s);
}

namespace {

bool formatiJaChiaveVuota(QByteArrayView riga)
{
    return formatiJaVuota(riga.first(std::min<qsizetype>(12, riga.size())));
}

// The supplier code of every line longer than 415 bytes against the
// workplace's: the first one that differs refuses the whole file.
QString formatiJaControllaFornitore(const SorgenteImportazione &s, const QString &codice)
{
    if (codice.trimmed().isEmpty())
        return {};
    for (const records::RigaCaricata &r : s.righe) {
        if (r.testo.size() <= 415)
            continue;
        const QString suo = cp1252::decode(QByteArrayView(r.testo).sliced(414, std::min<qsizetype>(6, r.testo.size() - 414)));
        if (suo != codice)
            // The office's words as they have always stood: the file is
            // another supplier's, whichever of its lines says so.
            return u"Il fornitore non è corretto. Impossibile importare il file"_s;
    }
    return {};
}

} // namespace

FormatoImportazione formatoOstraniWJ(TracciatoOstraniWJ tracciato)
{
    const bool attuale = tracciato == TracciatoOstraniWJ::Attuale;
    // After the length every field of the older layout stands two bytes earlier.
    const int d = attuale ? 0 : -2;
    FormatoImportazione f;
    f.nome = attuale ? u"TIPO31"_s : u"Ostrani WJ"_s;
    f.forma = Forma::UnaPerGruppo;
    f.tracciato.nome = u"pezza"_s;
    f.tracciato.campi = {
        records::campoTesto(u"riferimento ordine"_s, 1, 10, u"KQ01_DISPOCLI"_s),
        records::campoTesto(u"riferimento 1"_s, 11, 2, u"KQ01_RD1"_s),
        records::campoTesto(u"numero ordine"_s, 13, 10, u"KQ01_ORDINE"_s, Rifila::Entrambi),
        records::campoTesto(u"riferimento 2"_s, 31, 3, u"KQ01_RD2"_s),
        records::campoTesto(u"riferimento 3"_s, 34, 14, u"KQ01_RD3"_s),
        records::campoTesto(u"numero bolla"_s, 48, 10, u"KQ01_BOLLAN"_s),
        formatiJaData(u"data bolla"_s, 58, u"KQ01_BOLLAD"_s),
        records::campoTesto(u"articolo"_s, 66, 20, u"KQ01_ARTICOLO"_s),
        records::campoTesto(u"disegno"_s, 86, 20, u"KQ01_DISEGNO"_s),
        records::campoTesto(u"colore"_s, 106, 20, u"KQ01_COLORE"_s),
        records::campoTesto(u"articolo cliente"_s, 126, 35, u"KQ01_CLI_ARTIC"_s),
        records::campoTesto(u"composizione"_s, 161, 30, u"KQ01_COMPOSIZ"_s),
        records::campoNumero(u"altezza utile"_s, 191, 3, Lettura::Val),
        records::campoNumero(u"altezza"_s, 194, 3, Lettura::Val),
        records::campoTesto(u"pezza cliente"_s, 197, 9, {}, Rifila::Entrambi),
        records::campoNumero(u"metri"_s, 206, attuale ? 7 : 5, Lettura::Valuta, 100),
        records::campoTesto(u"divisione"_s, 213 + d, 6, u"KQ01_DIVISIONE"_s),
        records::campoTesto(u"committente"_s, 219 + d, 35, u"KQ01_COMMITT"_s),
        records::campoTesto(u"fornitore"_s, 254 + d, 35, u"KQ01_FORNITORE"_s),
        records::campoTesto(u"destinazione"_s, 289 + d, 35, u"KQ01_DESTINA"_s),
        records::campoTesto(u"indirizzo destinazione"_s, 324 + d, 35, u"KQ01_INDIRDEST"_s),
        records::campoTesto(u"indirizzo 2, prima parte"_s, 359 + d, 40, {}, Rifila::Entrambi),
        records::campoTesto(u"indirizzo 2, seconda parte"_s, 413 + d, 2, {}, Rifila::Entrambi),
    };
    f.campoMetri = u"metri"_s;
    f.chiaveGruppo = [](const Letto &l) { return l.posizioni(1, 12); };
    f.colonneDispo = [attuale](const Letto &l, RecordValues &v) {
        setRecordValue(v, u"KQ01_ALTEZZAUT"_s, formatiJaNumeroTesto(l, u"altezza utile"));
        setRecordValue(v, u"KQ01_ALTEZZA"_s, formatiJaNumeroTesto(l, u"altezza"));
        setRecordValue(v, u"KQ01_INDIRDEST2"_s,
                       l.campo(u"indirizzo 2, prima parte") + u' ' + l.campo(u"indirizzo 2, seconda parte"));
        if (attuale && l.testo().size() > 415)
            setRecordValue(v, u"KQ01_RD4"_s, l.posizioni(415, 6));
    };
    f.descrizioneLog = formatiJaDescrizione(66, 20);
    f.contaPezze = true;
    // The record is kept as read, apostrophes included: taking them out
    // would move every later field of the return file one place left.
    f.larghezzaOrigine = 500;
    f.numeroPezzaCliente = [](const Letto &l, const DatiModulo &) { return l.campo(u"pezza cliente"); };
    f.metriInPezza = true;
    f.chiusura = Chiusura::DomandaElimina;

    // Lines with a blank order reference are passed over whole, before they
    // are read: they open nothing and carry no piece. Any other line runs at
    // least to the end of its metres.
    formatiJaRigheComplete(f, attuale ? 212 : 210, [](QByteArrayView riga) {
        return formatiJaChiaveVuota(riga) ? u"riferimento ordine vuoto (posizioni 1-12)"_s : QString();
    });
    // The current layout first checks the supplier code of every line, those
    // passed over included.
    if (attuale) {
        const auto leggi = f.pianifica;
        f.pianifica = [leggi](const SorgenteImportazione &s) {
            PianoImportazione piano;
            piano.errore = formatiJaControllaFornitore(s, fornitoreOstraniWJ());
            if (!piano.errore.isEmpty()) {
                // The office's plain notice: OK alone, no icon.
                piano.formaErrore = FormaErrore::Avviso;
                return piano;
            }
            return leggi(s);
        };
    }
    return f;
}

FormatoImportazione formatoOstraniWJAttuale()
{
    return formatoOstraniWJ(TracciatoOstraniWJ::Attuale);
}

FormatoImportazione formatoOstraniWJVecchio()
{
    return formatoOstraniWJ(TracciatoOstraniWJ::Vecchio);
}

} // namespace tz::importazione

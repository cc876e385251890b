#include "exchange/import/formati_terzolo.h"

#include "platform/regional.h"

namespace tz::importazione {

using namespace Qt::StringLiterals;
using records::CampoLettura;
using records::Lettura;
using records::Rifila;
using records::SeVuoto;

namespace {

// The group key: the customer's reference and the twelve characters after
// it, compared byte for byte (letter case included).
constexpr int TerzoloLarghezzaChiave = 20;
// A roll's record reaches at least the end of its length field.
constexpr int TerzoloFineLunghezza = 32;
// The record kept with each origin piece.
constexpr int TerzoloLarghezzaOrigine = 662;


// Figures sent in hundredths, read as the regional settings read numbers;
// a blank field is 0, anything else that is not a number is an error.
CampoLettura terzoloCentesimi(const QString &nome, int da, int larghezza, const QString &colonna = {})
{
    CampoLettura c = records::campoTesto(nome, da, larghezza, colonna);
    c.lettura = Lettura::Valuta;
    c.divisore = 100;
    c.seVuoto = SeVuoto::Zero;
    return c;
}

bool terzoloSoloSpazi(QByteArrayView riga)
{
    for (char c : riga)
        if (c != ' ' && c != '\t')
            return false;
    return true;
}

// The record of a roll, field by field as the customer's layout places it.
records::Tracciato terzoloTracciato()
{
    records::Tracciato t;
    t.nome = u"pezza"_s;
    t.piuLungaDi = -1;
    t.campi = {
        records::campoTesto(u"riferimento cliente"_s, 1, 8, u"KQ01_DISPOCLI"_s),
        terzoloCentesimi(u"lunghezza"_s, 23, 10),
        terzoloCentesimi(u"altezza utile"_s, 121, 7),
        terzoloCentesimi(u"altezza"_s, 129, 7),
        terzoloCentesimi(u"peso al metro lineare"_s, 137, 7, u"KQ01_PESOMTL"_s),
        terzoloCentesimi(u"peso al metro quadro"_s, 145, 7, u"KQ01_PESOMTQ"_s),
        records::campoTesto(u"articolo"_s, 153, 30, u"KQ01_ARTICOLO"_s, Rifila::Entrambi),
        records::campoTesto(u"articolo cliente"_s, 184, 25, u"KQ01_CLI_ARTIC"_s),
        records::campoTesto(u"disegno"_s, 256, 25, u"KQ01_DISEGNO"_s),
        records::campoTesto(u"colore"_s, 318, 20, u"KQ01_COLORE"_s),
        records::campoTesto(u"composizione"_s, 380, 30, u"KQ01_COMPOSIZ"_s),
        records::campoTesto(u"numero bolla"_s, 411, 10, u"KQ01_BOLLAN"_s),
        records::campoTesto(u"ordine"_s, 453, 20, u"KQ01_ORDINE"_s, Rifila::Entrambi),
        records::campoTesto(u"numero pezza"_s, 510, 7),
    };
    return t;
}

// A work order from the first record of its group; the totals follow as
// its records are added. The count of pieces the customer announces
// (positions 31-35, overlapping the length) is not read: the work order is
// written once, inside the file's transaction, with the number of its
// records, so the announced count would never be seen.
DispoDaScrivere terzoloNuovaDispo(const Letto &l)
{
    DispoDaScrivere d;
    d.riga = l.riga->numero;
    d.colonne = l.record.colonne();
    // The widths are text columns: the number as the regional settings write it.
    setRecordValue(d.colonne, u"KQ01_ALTEZZAUT"_s, regional::numberText(l.numero(u"altezza utile")));
    setRecordValue(d.colonne, u"KQ01_ALTEZZA"_s, regional::numberText(l.numero(u"altezza")));
    d.descrizioneLog = l.campo(u"articolo") + u" - "_s;
    d.pezzeTot = 0;
    return d;
}

PianoImportazione terzoloPianifica(const SorgenteImportazione &sorgente)
{
    const records::Tracciato tracciato = terzoloTracciato();
    PianoImportazione piano;
    // A separator line ("*") closes the work order that takes records, so
    // the next record always begins a new one; it is not read.
    GruppiPerChiave gruppi(Asterisco::Chiude);
    for (const records::RigaCaricata &riga : sorgente.righe) {
        if (gruppi.marcata(riga.testo)) {
            gruppi.riga(riga.testo, std::nullopt);
            continue;
        }
        if (terzoloSoloSpazi(riga.testo)) {
            piano.saltate.append({riga.numero, u"riga vuota"_s});
            continue;
        }
        if (riga.testo.size() < TerzoloFineLunghezza) {
            piano.errore = sorgente.nomeFile + u": riga "_s + QString::number(riga.numero)
                           + u": riga di "_s + QString::number(riga.testo.size())
                           + u" caratteri, manca la lunghezza della pezza (posizioni 23-32)"_s;
            return piano;
        }
        records::ErroreLettura err;
        std::optional<records::RecordLetto> rec = records::leggiRecord(tracciato, riga, sorgente.nomeFile, &err);
        if (!rec) {
            piano.errore = err.messaggio();
            return piano;
        }
        const Letto l{&riga, std::move(*rec), riga.decodificata()};
        // Byte for byte: Latin-1 keeps every byte as one character.
        if (gruppi.riga(riga.testo, QString::fromLatin1(riga.testo.left(TerzoloLarghezzaChiave))).apre)
            piano.dispo.append(terzoloNuovaDispo(l));
        DispoDaScrivere &d = piano.dispo.last();
        d.metri += l.numero(u"lunghezza");
        d.pezzeTot = *d.pezzeTot + 1;
        PezzaDaScrivere p;
        p.riga = riga.numero;
        // As it stands in the record, blanks included.
        const DbValue numero = l.record.valore(u"numero pezza");
        p.numeroCliente = numero.isText() ? numero.text() : QString();
        p.origine = l.testo();
        d.pezze.append(std::move(p));
    }
    return piano;
}

} // namespace

FormatoImportazione formatoTerzolo()
{
    FormatoImportazione f;
    f.nome = u"TIPO9"_s;
    f.forma = Forma::UnaPerGruppo;
    f.tracciato = terzoloTracciato();
    f.pianifica = &terzoloPianifica;
    // The customer's name is not kept with these work orders.
    f.scriveNomeCliente = false;
    f.larghezzaOrigine = TerzoloLarghezzaOrigine;
    f.chiusura = Chiusura::DomandaElimina;
    return f;
}

} // namespace tz::importazione

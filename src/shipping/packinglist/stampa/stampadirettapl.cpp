#include "shipping/packinglist/stampa/stampadirettapl.h"

#include "core/convert.h"
#include "core/globals.h"
#include "core/settings.h"
#include "shipping/packinglist/stampa/instradamentopl.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/db/letturainterrotta.h"
#include "platform/report/backends.h"
#include "platform/ui/prompt.h"

#include <QFileInfo>
#include <QPrinter>
#include <cmath>

namespace tz::pl {

using namespace Qt::StringLiterals;

namespace {

// The leading number of a text, a point as the decimal sign (empty or no
// number: 0).
double sdNumero(const QString &testo)
{
    const QString t = testo.trimmed();
    int n = 0;
    bool punto = false;
    while (n < t.size()) {
        const QChar ch = t[n];
        if (ch.isDigit() || (n == 0 && (ch == u'-' || ch == u'+')) || (ch == u'.' && !punto)) {
            punto = punto || ch == u'.';
            ++n;
        } else {
            break;
        }
    }
    bool ok = false;
    const double v = t.left(n).toDouble(&ok);
    return ok ? v : 0;
}

int sdIntero(const QString &testo) { return int(std::nearbyint(sdNumero(testo))); }

std::optional<double> sdPosizione(const QString &testo)
{
    bool ok = false;
    const double v = testo.trimmed().replace(u',', u'.').toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

} // namespace

bool StampaDirettaPL(const Amount &idLista, draw::Canvas &canvas, const QString &connessione, const QString &fileLayout)
{
    const QString conn = connessione.isEmpty() ? mainConnection() : connessione;
    // The work orders of the list's pieces also where an importer left the
    // one blank after the number in the pieces, or in the work order only;
    // of one kept under both spellings, the one the list's pieces name.
    Query q(conn);
    const auto nonLetta = [&q] {
        // Not a list without pieces: the clerk would wait at a silent printer.
        msgBox(u"Impossibile leggere il packing list: nessuna stampa eseguita. (%1)"_s.arg(q.lastError()), Buttons::Ok,
               Icon::Warning);
        return false;
    };
    if (!q.exec(u"SELECT KQ01_ORDINE, KQ01_BOLLAN, KQ01_COD_NUMERO_KQ02, KQ01_ARTICOLO, KQ01_DISEGNO, KQ01_BAGNO, "
                "KQ01_COLORE FROM KQ01_Schede WHERE "_s +
                    condizioneDispoDellaLista() + u" ORDER BY KQ01_COD_NUMERO_KQ02"_s,
                {DbValue(idLista), DbValue(idLista)}))
        return nonLetta();
    QList<QStringList> ordini;
    while (q.next()) {
        QStringList v;
        for (int i = 0; i < 7; ++i)
            v << NullInTesto(q.value(i)).trimmed();
        ordini << v;
    }
    // A work order that cannot be read ends the walk as the last one does:
    // the pages before it would go out as the whole list.
    if (letturaInterrotta(q))
        return nonLetta();
    if (ordini.isEmpty())
        return false;

    const QString sez = u"Etichetta1"_s;
    // A layout that cannot be read, or is not there, places nothing: every
    // work order would go out as a blank sheet.
    bool illeggibile = false;
    const ProfileFile::Parsed layout = LeggiIniTutto(fileLayout, &illeggibile);
    const QString nomeFile = QFileInfo(fileLayout).fileName();
    if (illeggibile || !layout.hasSection(sez)) {
        msgBox(illeggibile ? u"Impossibile leggere il file di layout %1: nessuna stampa eseguita."_s.arg(nomeFile)
               : QFileInfo::exists(resolveIniPath(fileLayout))
                   ? u"Il file di layout %1 non contiene la sezione %2: nessuna stampa eseguita."_s.arg(nomeFile, sez)
                   : u"Il file di layout %1 non esiste: nessuna stampa eseguita."_s.arg(nomeFile),
               Buttons::Ok, Icon::Warning);
        return false;
    }
    auto chiave = [&](const QString &k) { return layout.value(sez, k); };
    const draw::TwSize carta = chiave(u"POrient"_s).trimmed() == u"O" ? draw::A4Landscape : draw::A4Portrait;
    // The document's face: FontName, or the surface's when the file names
    // none. A line without a face of its own, and each work order's page,
    // go back to it, never to the face the line before chose for itself.
    const QString faccia = chiave(u"FontName"_s).isEmpty() ? canvas.font().family : chiave(u"FontName"_s);
    const int tabX = sdIntero(chiave(u"TabulatorCX"_s));
    const int tabY = sdIntero(chiave(u"TabulatorCY"_s));
    const int dimCampo = sdIntero(chiave(u"DimFontCamp"_s));
    const int dimLabel = sdIntero(chiave(u"DimFontLabe"_s));
    const bool corsivo = chiave(u"ItFontLabel"_s).trimmed() == u"I";

    for (const QStringList &ordine : ordini) {
        canvas.newPage(carta);
        canvas.setFontName(faccia);
        for (int nn = 1; nn <= 11; ++nn) {
            const QString riga = chiave(u"Label%1"_s.arg(nn, 2, 10, QLatin1Char('0')));
            if (riga.isEmpty())
                continue;
            const QString f = chiave(u"FontLb%1"_s.arg(nn, 2, 10, QLatin1Char('0')));
            canvas.setFontName(f.isEmpty() ? faccia : f);
            const int x = sdIntero(riga.mid(3, 5));
            const double y = sdNumero(riga.mid(9, 5));
            if (x <= 0 && y <= 0)
                continue;
            draw::FontSpec fs = canvas.font();
            if (const int dim = sdIntero(riga.left(2)); dim > 0)
                fs.size = dim;
            fs.bold = riga.mid(2, 1) == u"B";
            fs.italic = false;
            canvas.setFont(fs);
            const QString testo = riga.mid(15, 200).trimmed();
            canvas.text({x, draw::Tw(y), carta.width - x, 400}, testo, draw::Align::Left, false);
            fs.bold = false;
            canvas.setFont(fs);
        }
        for (int nn = 1; nn <= 7; ++nn) {
            const QString n2 = u"%1"_s.arg(nn, 2, 10, QLatin1Char('0'));
            const auto x = sdPosizione(chiave(u"CampoDXX"_s + n2));
            const auto y = sdPosizione(chiave(u"CampoDYY"_s + n2));
            if (!x || !y)
                continue;
            draw::FontSpec fs = canvas.font();
            fs.bold = false;
            fs.italic = corsivo;
            if (dimLabel > 0)
                fs.size = dimLabel;
            canvas.setFont(fs);
            const draw::Tw cx = draw::Tw(*x), cy = draw::Tw(*y);
            canvas.text({cx, cy, carta.width - cx, 400}, chiave(u"CampoDis"_s + n2), draw::Align::Left, false);
            fs.bold = true;
            fs.italic = false;
            if (dimCampo > 0)
                fs.size = dimCampo;
            canvas.setFont(fs);
            canvas.text({cx + tabX, cy + tabY, carta.width - cx - tabX, 400}, ordine[nn - 1], draw::Align::Left, false);
            fs.bold = false;
            canvas.setFont(fs);
        }
    }
    canvas.endDocument();
    return true;
}

bool StampaDirettaPLStampante(const Amount &idLista)
{
    draw::PainterCanvas canvas(&rpt::currentPrinter());
    return StampaDirettaPL(idLista, canvas);
}

} // namespace tz::pl

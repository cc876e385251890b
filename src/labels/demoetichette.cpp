#include "labels/demoetichette.h"

#include "core/demoparti.h"
#include "core/settings.h"
#include "platform/filewrite.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <utility>

namespace tz::labels {

namespace {

// The demo's label layouts 0, 1, 2 and 700 of QzMagaEtic.ini, and the PDF
// folder the station's label jobs go to when no printer is wanted
// (zerirad.ini [Stampa] CartellaPdf). Each key is written only when the file
// lacks it, so a layout changed by hand stays. Layout 1 is printed twice on
// its sheet (Doppia): everything it draws moves with the copy and lies
// within the Doppia twips above it. Layout 2 has the defect table and map,
// which stand at page positions, and so no copy.
bool etichetteDemo(const QDir &d)
{
    using namespace Qt::StringLiterals;
    const QString file = d.absoluteFilePath(QStringLiteral("QzMagaEtic.ini"));
    const QString logo = d.absoluteFilePath(QStringLiteral("logo.png"));
    if (!QFile::exists(logo)) {
        QImage img(64, 32, QImage::Format_RGB32);
        img.fill(QColor(30, 60, 120));
        img.setDotsPerMeterX(int(96 / 0.0254));
        img.setDotsPerMeterY(int(96 / 0.0254));
        if (!scriviImmagine(logo, img, "PNG"))
            return false;
    }
    const QList<std::pair<int, QStringList>> layouts = {
        {0, {u"Nome=Etichetta minima"_s, u"FontName=Arial"_s, u"Label03=10B00200 00200 Tintoria Demo"_s,
             u"CampoP_XX00=200"_s, u"CampoP_YY00=600"_s, u"CampoPers00=Dispo"_s, u"CampoP_XX41=2500"_s,
             u"CampoP_YY41=600"_s, u"CampoPers41=Pezza"_s, u"CampoP_XX11=200"_s, u"CampoP_YY11=1200"_s,
             u"CampoPers11=Metri [UML]"_s, u"CampoP_XX35=2500"_s, u"CampoP_YY35=1200"_s, u"CampoPers35=Peso [UMP]"_s,
             // The manual pieces' label number.
             u"CampoP_XX67=4200"_s, u"CampoP_YY67=600"_s, u"CampoPers67=Etichetta"_s, u"TabulatorCY=200"_s,
             u"DimFontCamp=10"_s, u"DimFontLabe=7"_s}},
        {1, {u"FontName=Arial"_s, u"Label01=14B00200 00150 TINTORIA DEMO"_s, u"Label03=08 00200 00500 Etichetta pezza"_s,
             u"BoxLn01=02 00100 00100 05600 03600"_s, u"CampoP_XX00=200"_s, u"CampoP_YY00=800"_s,
             u"CampoPers00=Dispo"_s, u"CampoP_XX41=2500"_s, u"CampoP_YY41=800"_s, u"CampoPers41=Pezza"_s,
             u"CampoP_XX07=4000"_s, u"CampoP_YY07=800"_s, u"CampoPers07=Articolo"_s, u"CampoP_XX11=200"_s,
             u"CampoP_YY11=1400"_s, u"CampoPers11=Metri lordi [UML]"_s, u"CampoP_XX12=1700"_s,
             u"CampoP_YY12=1400"_s, u"CampoPers12=Metri dich."_s, u"CampoP_XX13=3200"_s, u"CampoP_YY13=1400"_s,
             u"CampoPers13=Bonifico"_s, u"CampoP_XX17=4300"_s, u"CampoP_YY17=1400"_s, u"CampoPers17=Scelta"_s,
             u"CampoP_XX28=200"_s, u"CampoP_YY28=2000"_s, u"CampoPers28=Altezza"_s, u"CampoP_XX21=1700"_s,
             u"CampoP_YY21=2000"_s, u"CampoPers21=Note"_s, u"CampoPLup21=26"_s, u"CampoPLus21=26"_s,
             u"TabulatorCY=200"_s, u"DimFontCamp=10"_s, u"DimFontLabe=7"_s, u"Doppia=3800"_s}},
        {2, {u"FontName=Arial"_s, u"Label01=14B00200 00150 TINTORIA DEMO"_s, u"Label03=08 00200 00450 Etichetta cliente"_s,
             u"Label03i=08 00200 00450 Customer label"_s, u"BoxLn01=02 00100 00100 05600 06800"_s,
             u"BoxLn02=01 00100 00700 05600 00700"_s, u"LogoA=logo.png"_s, u"LogAX=4400"_s, u"LogAY=150"_s,
             u"CampoP_XX00=200"_s, u"CampoP_YY00=800"_s, u"CampoPers00=Dispo"_s, u"CampoP_XX41=2000"_s,
             u"CampoP_YY41=800"_s, u"CampoPers41=Pezza"_s, u"CampoP_XX11=200"_s, u"CampoP_YY11=1300"_s,
             u"CampoPers11=Metri [UML]"_s, u"CampoP_XX13=2000"_s, u"CampoP_YY13=1300"_s, u"CampoPers13=Bonifico"_s,
             u"CampoP_XX17=4600"_s, u"CampoP_YY17=1300"_s, u"CampoPers17=Scelta"_s, u"CampoP_XX10=3500"_s,
             u"CampoP_YY10=800"_s, u"CampoPers10=Barcode"_s, u"NamFontCm10=Code 39"_s, u"DimFontCm10=20"_s,
             u"TabulatorCY=200"_s, u"DimFontCamp=10"_s, u"DimFontLabe=7"_s, u"StampaDif=SI"_s,
             u"StampaDifFon=Courier New"_s, u"StampaDifDim=7"_s, u"StampaDifYY=2000"_s, u"StampaDifInt=170"_s,
             u"DifDiXX=200"_s, u"DifDaXX=1700"_s, u"Dif_AXX=2500"_s, u"DifGRXX=3300"_s, u"DifBOXX=3600"_s,
             u"DifPTXX=4400"_s, u"IntDif=Difetto"_s, u"IntDifi=Defect"_s, u"IntDa=Da mt"_s, u"Int_A=A mt"_s,
             u"IntGra=T"_s, u"IntBon=Bon."_s, u"Intpnt=Pt"_s, u"DescDif=SI"_s, u"NumMaxDif=15"_s, u"LegY=4800"_s,
             u"LegX=200"_s, u"LegInt=150"_s, u"LegFon=Arial"_s, u"LegDim=7"_s, u"MappaDif=SI"_s,
             u"MappaX1=6200"_s, u"MappaY1=600"_s, u"MappaX2=7600"_s, u"MappaY2=6400"_s, u"MappaSca=80"_s,
             u"MappScMin=130"_s, u"MappaInt=60"_s, u"MappaLnP=1"_s, u"MappaLnM=2"_s, u"MappaLnG=3"_s,
             u"MappaLnEst=2"_s, u"MappaFont=Arial"_s, u"MappaFontDim=6"_s, u"MappaStGr=SI"_s, u"LungPagMap=6400"_s,
             u"SimbLav=Plumeri"_s, u"ContaDif=S"_s, u"ContaDifX=200"_s, u"ContaDifY=6300"_s}},
        {700, {u"Nome=Destinazione"_s, u"FontName=Arial"_s, u"Label03=12B00200 00200 DESTINAZIONE"_s,
               u"CampoP_XX901=200"_s, u"CampoP_YY901=700"_s, u"CampoPers901=Destinazione"_s,
               u"CampoP_XX41=200"_s, u"CampoP_YY41=1400"_s, u"CampoPers41=Pezza"_s, u"TabulatorCY=250"_s,
               u"DimFontCamp=14"_s, u"DimFontLabe=8"_s}},
    };
    // A demo made earlier printed layout 2 twice, its copy's table and map
    // over the label's: that copy goes.
    if (LeggiIni(file, QStringLiteral("Etichetta2"), QStringLiteral("Doppia")) == u"7200"
        && LeggiIni(file, QStringLiteral("Etichetta2"), QStringLiteral("StampaDif")) == u"SI"
        && !ScriviIni(file, QStringLiteral("Etichetta2"), QStringLiteral("Doppia"), QString()))
        return false;
    for (const auto &[n, keys] : layouts) {
        const QString section = QStringLiteral("Etichetta%1").arg(n);
        for (const QString &kv : keys) {
            const QString key = kv.section(u'=', 0, 0), value = kv.section(u'=', 1);
            if (LeggiIni(file, section, key).isEmpty() && !ScriviIni(file, section, key, value))
                return false;
        }
    }
    if (LeggiIni(file, QStringLiteral("Generale"), QStringLiteral("Numero")).isEmpty())
        ScriviIni(file, QStringLiteral("Generale"), QStringLiteral("Numero"), QStringLiteral("2"));
    const QString zerirad = d.absoluteFilePath(QStringLiteral("zerirad.ini"));
    if (LeggiIni(zerirad, QStringLiteral("Stampa"), QStringLiteral("CartellaPdf")).isEmpty()
        && !ScriviIni(zerirad, QStringLiteral("Stampa"), QStringLiteral("CartellaPdf"), QStringLiteral("stampe")))
        return false;
    return QDir(d.absoluteFilePath(QStringLiteral("stampe"))).exists() || d.mkpath(QStringLiteral("stampe"));
}

// Label layouts that print the defect map: 3 the map on an upright A4
// sheet with the label drawn over it, 4 the fixed map beside the label.
bool layoutMappeDifetti(const QDir &d)
{
    const QString file = d.absoluteFilePath(QStringLiteral("QzMagaEtic.ini"));
    const struct {
        const char *sezione, *chiave, *valore;
    } chiavi[] = {
        {"Etichetta3", "Nome", "Mappa difetti A4"},
        {"Etichetta3", "POrient", "V"},
        {"Etichetta3", "FontName", "Tahoma"},
        {"Etichetta3", "Mappa", "MAPPAA4"},
        {"Etichetta4", "Nome", "Mappa difetti"},
        {"Etichetta4", "POrient", "V"},
        {"Etichetta4", "FontName", "Tahoma"},
        {"Etichetta4", "Mappa", "MAPPAOK"},
    };
    for (const auto &c : chiavi) {
        const QString sezione = QString::fromLatin1(c.sezione), chiave = QString::fromLatin1(c.chiave);
        if (LeggiIni(file, sezione, chiave).isEmpty() && !ScriviIni(file, sezione, chiave, QString::fromLatin1(c.valore)))
            return false;
    }
    return true;
}

// The names the norms' label slots (KQ11_carte<n>) show for layouts 1 and
// 2 first, then the layouts, then the maps.
bool layoutEtichette(const QDir &d)
{
    const QString file = d.absoluteFilePath(QStringLiteral("QzMagaEtic.ini"));
    for (const auto &[sezione, nome] : {std::pair{"Etichetta1", "Etichetta pezza"}, std::pair{"Etichetta2", "Etichetta cliente"}})
        if (LeggiIni(file, QString::fromLatin1(sezione), QStringLiteral("Nome")).isEmpty()
            && !ScriviIni(file, QString::fromLatin1(sezione), QStringLiteral("Nome"), QString::fromLatin1(nome)))
            return false;
    if (!etichetteDemo(d) || !layoutMappeDifetti(d))
        return false;
    // The office's "Stampa singola mappatura" and "Stampa tutte le
    // mappature" print the layout [Mappatura] Etichetta names: the A4 map,
    // so the demo's maps show the defects rather than an empty layout 0.
    const QString zerirad = d.absoluteFilePath(QStringLiteral("zerirad.ini"));
    return !LeggiIni(zerirad, QStringLiteral("Mappatura"), QStringLiteral("Etichetta")).isEmpty()
           || ScriviIni(zerirad, QStringLiteral("Mappatura"), QStringLiteral("Etichetta"), QStringLiteral("3"));
}

} // namespace

void registraDemoEtichette()
{
    demo::registraFile(demo::TurnoFile::Etichette, &layoutEtichette, QStringLiteral("the label layouts"));
}

} // namespace tz::labels

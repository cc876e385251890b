#include "lab/ospitistazione.h"

#include "core/convert.h"
#include "labels/labelentries.h"
#include "platform/ui/prompt.h"

#include <QLabel>
#include <QLineEdit>
#include <QPixmap>

namespace tz::lab {

using namespace Qt::StringLiterals;

OspiteStazione::OspiteStazione(const QString &connection, const QList<int> &campiForm,
                               const QList<std::pair<QString, QString>> &dati)
    : dispo(connection)
    , ctx{campi, stato, dispo, metri, connection, {}}
    , routine((ctx.controlli = &controlli, ctx), ProfiloRoutine::OlderStation)
    , m_connessione(connection)
{
    controlli.campiPresenti(campiForm);
    for (const auto &[nome, tabella] : dati)
        controlli.registraDato(nome, DatoControllo{tabella, std::nullopt});
    // Declared with the form and never created.
    controlli.lettore = [] { return false; };
}

labels::LabelData OspiteStazione::datiEtichetta(QStringList *assenti, QString *illeggibile)
{
    labels::LabelData d;
    auto assente = [&](const QString &nome) {
        if (assenti && !assenti->contains(nome))
            *assenti << nome;
    };
    for (int i = 0; i <= CampiTarno::IndiceMassimo; ++i)
        if (controlli.haCampo(i))
            d.campi.insert(i, campi.testo(i));
    // The station's lists and box: a test on one the form lacks is false,
    // so the label stays in Italian and metres and hides no notes.
    d.lingua = 0;
    if (const Controllo c = controlli.c("cmbLingua"); c.presente())
        d.lingua = c.rigaCorrente();
    else
        assente(u"cmbLingua"_s);
    if (const Controllo c = controlli.c("cmbYarde"); c.presente())
        d.yarde = c.rigaCorrente() == 1;
    else
        assente(u"cmbYarde"_s);
    if (const Controllo c = controlli.c("chkNoNote"); c.presente())
        d.noNote = c.spuntato();
    else
        assente(u"chkNoNote"_s);
    if (const Controllo c = controlli.c("listdif"); c.presente())
        for (int i = 0; i < c.righe(); ++i)
            d.righeDifetti << c.riga(i);
    else
        assente(u"listdif"_s);
    // The norm's defect group from the form's norm data control; without it
    // no description is looked up.
    bool gruppoLetto = false;
    try {
        d.gruppoDifetti = NullInTesto(controlli.colonna(u"DatNorm"_s, u"KQ11_NORME"_s, u"KQ11_GruppoDif"_s));
        gruppoLetto = true;
    } catch (const ErroreRoutine &) {
        assente(u"DatNorm"_s);
    }
    if (!controlli.dato(u"DatDife"_s)) {
        assente(u"DatDife"_s);
    } else if (gruppoLetto && !d.righeDifetti.isEmpty()) {
        // The look-up gives DatDife its query, which it keeps.
        controlli.interroga(u"DatDife"_s, u"KQ08_TABDIFETTI"_s);
        if (!labels::caricaTabellaDifetti(d, m_connessione)) {
            d.tabellaDifetti.clear();
            if (illeggibile)
                *illeggibile = u"descrizioni dei difetti non lette"_s;
        }
    }
    // Each row's allowance from the form's own routine; a row it cannot
    // give leaves its cell empty.
    d.bonificiRiga.resize(size_t(d.righeDifetti.size()));
    for (int i = 0; i < d.righeDifetti.size(); ++i) {
        Amount b;
        if (routine.BonificoRigaDifetto(i, &b).ok())
            d.bonificiRiga[size_t(i)] = b;
        else
            d.bonificiMancanti << i;
    }
    return d;
}

EsitoEtichettaOspite OspiteStazione::PrintEtichetta(int etNum, int px1, int py1, labels::PrinterObject &dest)
{
    EsitoEtichettaOspite e;
    QString illeggibile;
    const labels::LabelData d = datiEtichetta(&e.assenti, &illeggibile);
    if (!illeggibile.isEmpty()) {
        msgBox(u"Lettura dei dati dell'etichetta della pezza non riuscita: "_s + illeggibile, Buttons::Ok, Icon::Warning);
        e.esito = labels::EsitoEtichetta::DatiIlleggibili;
        return e;
    }
    labels::ContenitoreLogo *holder = contenitoreLogo();
    e.esito = labels::stampaEtichettaOspite(profiloEtichetta(), etNum, px1, py1, d, dest, holder);
    if (!holder && e.esito == labels::EsitoEtichetta::Stampata)
        e.assenti << u"LogoA"_s;
    mostraContenitore();
    // The surface's refusals (a picture box has no orientation, pages or
    // document) are passed over as well.
    for (const QString &r : dest.refused())
        if (!e.assenti.contains(r))
            e.assenti << r;
    return e;
}

QList<int> LavoQHost::campiForm()
{
    QList<int> c;
    for (int i = 0; i <= 23; ++i)
        c << i;
    c << 32;
    for (int i = 36; i <= 40; ++i)
        c << i;
    for (int i = 44; i <= 48; ++i)
        c << i;
    c << 50 << 51 << 53 << 55 << 56;
    return c;
}

LavoQHost::LavoQHost(const QString &connection)
    : OspiteStazione(connection, campiForm(),
                     {{u"DatDispo"_s, u"KQ01_SCHEDE"_s},
                      {u"DatPezze"_s, u"KQ33_DISPOLABO"_s},
                      {u"DatCli"_s, u"CG44_CLIFOR"_s},
                      {u"DatNorm"_s, QString()},
                      {u"DatDife"_s, QString()},
                      {u"DatPezze2"_s, QString()},
                      {u"DatDifRil"_s, QString()},
                      {u"DatDif3"_s, QString()}})
{
    LogoA = new QLabel(m_controlliForm.get());
    LogoA->setObjectName(u"LogoA"_s);
    controlli.registra(u"LogoA"_s, LogoA);
    // The fields bound to DatDispo: a work order loaded shows in them, the
    // laboratory order's and the test's fields stay as they are.
    controlli.datoCaricato = [this](const QString &nome) {
        static const std::pair<int, const char16_t *> kLegati[] = {
            {2, u"KQ01_ALTEZZA"},     {3, u"KQ01_BAGNO"},       {7, u"KQ01_CLI_ARTIC"},    {8, u"KQ01_CODDES"},
            {9, u"KQ01_FORNITORE"},   {22, u"KQ01_MT_CARICO"},  {23, u"KQ01_MT_SPECULA"},  {36, u"KQ01_ALTEZZAUT"},
            {37, u"KQ01_INDIRDEST"},  {38, u"KQ01_INDIRDEST2"}, {39, u"KQ01_COLOCLI"},     {55, u"KQ01_ALTFIT"}};
        const DatoControllo *d = controlli.dato(nome);
        if (nome != u"DatDispo"_s || !d)
            return;
        // No record: the bound fields are empty, as the data control shows.
        for (const auto &[campo, colonna] : kLegati)
            campi.imposta(campo, d->riga ? NullInTesto(d->riga->value(QString::fromUtf16(colonna))) : QString());
    };
}

void LavoQHost::mostraContenitore()
{
    if (m_logo.immagine.isNull())
        LogoA->clear();
    else
        LogoA->setPixmap(QPixmap::fromImage(m_logo.immagine));
}

QList<int> LavoHost::campiForm()
{
    return {0, 10, 11, 12, 13, 14, 15, 32};
}

LavoHost::LavoHost(const QString &connection)
    : OspiteStazione(connection, campiForm(), {{u"DatLavo"_s, u"KQ05_PROVE"_s}, {u"DatDispo"_s, u"KQ01_SCHEDE"_s}})
{
    txtCampoDispo1 = new QLineEdit(m_controlliForm.get());
    txtCampoDispo4 = new QLineEdit(m_controlliForm.get());
    for (auto [nome, t] : {std::pair{u"txtCampoDispo(1)"_s, txtCampoDispo1}, std::pair{u"txtCampoDispo(4)"_s, txtCampoDispo4}}) {
        t->setObjectName(nome);
        controlli.registra(nome, t);
    }
    // The two boxes are bound to DatDispo: a work order loaded shows its
    // customer and article.
    controlli.datoCaricato = [this](const QString &nome) {
        const DatoControllo *d = controlli.dato(nome);
        if (nome != u"DatDispo"_s || !d)
            return;
        txtCampoDispo1->setText(d->riga ? NullInTesto(d->riga->value(u"KQ01_CLIENTE"_s)) : QString());
        txtCampoDispo4->setText(d->riga ? NullInTesto(d->riga->value(u"KQ01_ARTICOLO"_s)) : QString());
    };
}

EsitoRoutine LavoHost::txtCampo_LostFocus(int index)
{
    return eseguiRoutine(u"txtCampo_LostFocus", [&](EsecuzioneRoutine &ex) {
        if (index == 18 || index == 28)
            ex.chiamata(routine.RicalcolaBonifico());
    });
}

} // namespace tz::lab

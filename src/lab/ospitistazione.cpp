#include "lab/ospitistazione.h"

#include <QLabel>
#include <QLineEdit>

namespace tz::lab {

using namespace Qt::StringLiterals;

OspiteStazione::OspiteStazione(const QString &connection, const QList<int> &campiForm,
                               const QList<std::pair<QString, QString>> &dati)
    : dispo(connection)
    , ctx{campi, stato, dispo, metri, connection, {}}
    , routine((ctx.controlli = &controlli, ctx), ProfiloRoutine::OlderStation)
{
    controlli.campiPresenti(campiForm);
    for (const auto &[nome, tabella] : dati)
        controlli.registraDato(nome, DatoControllo{tabella, std::nullopt});
    // Declared with the form and never created.
    controlli.lettore = [] { return false; };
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
}

EsitoRoutine LavoHost::txtCampo_LostFocus(int index)
{
    return eseguiRoutine(u"txtCampo_LostFocus", [&](EsecuzioneRoutine &ex) {
        if (index == 18 || index == 28)
            ex.chiamata(routine.RicalcolaBonifico());
    });
}

} // namespace tz::lab

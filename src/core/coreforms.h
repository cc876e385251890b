#pragma once
namespace tz {
// Registers the forms and jobs of the start-up area with the form registry.
void registerCoreForms();
// The shared search, grid, calendar and question dialogs.
void registerDialogForms();
// The main menu and the administration forms.
void registerShellForms();
} // namespace tz

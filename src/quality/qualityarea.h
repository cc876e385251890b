#pragma once
// Grading, shared quality calculations, norms and customer parameters.
namespace tz {

class SchemaRegistry;

// Norm and customer-parameter records (KQ11_NORME, KQ12_CliNorm) and their lists.
void registerNormeSchema(SchemaRegistry &registry);
// Columns and tables the grading and the shared quality calculations read.
void registerGradingSchema(SchemaRegistry &registry);
// Forms of this area with the form registry.
void registerNormeForms();

// All of the above, once (after the core area).
void registerQualityArea();

} // namespace tz

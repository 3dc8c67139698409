#pragma once

#include <string>

namespace backend::testing {

// The postgresql:// URI of a fresh, empty schema of the tests' PostgreSQL: QUELBRINE_TEST_POSTGRES, else the one
// that ctest starts for them (scripts/test-postgres). Without either the test fails: it is never skipped.
std::string freshPostgresSchema();

}  // namespace backend::testing

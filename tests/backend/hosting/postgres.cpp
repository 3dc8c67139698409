/*
 * Gives each caller its own empty schema in the tests' PostgreSQL, so that tests sharing the
 * server do not see each other's tables. The server comes from the environment or from a file
 * whose path is set at build time, and a failure to find it or to create the schema throws.
 */
#include "backend/hosting/postgres.h"

#include <libpq-fe.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "backend/secrets.h"

namespace backend::testing {
namespace {

std::string server() {
  // A variable that is set but empty counts as unset and falls through to the file.
  if (const char* given = std::getenv("QUELBRINE_TEST_POSTGRES"); given && *given) return given;
  std::ifstream file(QUELBRINE_TEST_POSTGRES_FILE);
  std::string connection;
  if (!std::getline(file, connection) || connection.empty()) {
    throw std::runtime_error(
        "no PostgreSQL for the tests: run them with ctest, which starts one, or set QUELBRINE_TEST_POSTGRES");
  }
  return connection;
}

}  // namespace

std::string freshPostgresSchema() {
  const std::string connection = server();
  // The leading letter keeps the name valid without quotes, since the random hex may begin with a
  // digit.
  const std::string schema = "t" + randomHex(8);
  PGconn* admin = PQconnectdb(connection.c_str());
  PGresult* made = PQexec(admin, ("CREATE SCHEMA " + schema).c_str());
  const bool ok = PQresultStatus(made) == PGRES_COMMAND_OK;
  // The text is copied here because PQfinish frees the connection that owns it.
  const std::string why = PQerrorMessage(admin);
  PQclear(made);
  PQfinish(admin);
  if (!ok) throw std::runtime_error("the tests' PostgreSQL refused a schema: " + why);
  // Decoded, the option reads "-c search_path=" and the schema, so each connection made with this
  // URI works in it. The connection string must not already have a query part.
  return connection + "?options=-c%20search_path%3D" + schema;
}

}  // namespace backend::testing

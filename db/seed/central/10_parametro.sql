-- The newest published program version, bound by the loader to the version of the build.
INSERT INTO parametro (parametro, valor) VALUES ('versao_tervano', :versao);

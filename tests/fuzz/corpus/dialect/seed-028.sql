savepoint antes

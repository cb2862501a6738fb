rollback to savepoint antes

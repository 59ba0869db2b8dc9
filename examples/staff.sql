-- Who works under whom: every employee with the head of their department.
DATALOG SCHEMA emp(name, dno), dept(dnum, boss);
SELECT name, boss FROM emp, dept WHERE dno = dnum;

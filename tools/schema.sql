-- Database of the production-management suite.
-- Types: whole numbers INTEGER, decimal numbers and amounts REAL (amounts
-- hold values rounded to four decimals), texts TEXT, dates TEXT 'YYYY-MM-DD',
-- times of day TEXT 'hh:mm'. A date or time that is not set is NULL.
-- Every number field starts at 0, text and date fields start as NULL.

-- kot: processes with their daily capacity, hourly charges and chart step
CREATE TABLE kot (
    kot1 INTEGER DEFAULT 0,
    kot2 TEXT,
    kot3 REAL DEFAULT 0,
    kot4 REAL DEFAULT 0,
    kot5 REAL DEFAULT 0,
    kot6 REAL DEFAULT 0,
    PRIMARY KEY (kot1)
);

-- cal: working-day calendar, one row per year and month, cal3 holding one
-- character per day ('0' working day, '1' holiday)
CREATE TABLE cal (
    cal1 INTEGER DEFAULT 0,
    cal2 INTEGER DEFAULT 0,
    cal3 TEXT,
    PRIMARY KEY (cal1, cal2)
);

-- ctl: the single row of company-wide settings, whose date fields are
-- 'yy/mm/dd' texts, '00/00/00' meaning no date
CREATE TABLE ctl (
    ctl1 REAL DEFAULT 0,
    ctl2 REAL DEFAULT 0,
    ctl3 REAL DEFAULT 0,
    ctl4 REAL DEFAULT 0,
    ctl5 REAL DEFAULT 0,
    ctl6 REAL DEFAULT 0,
    ctl7 INTEGER DEFAULT 0,
    ctl8 INTEGER DEFAULT 0,
    ctl9 INTEGER DEFAULT 0,
    ctl10 INTEGER DEFAULT 0,
    ctl11 INTEGER DEFAULT 0,
    ctl12 TEXT,
    ctl13 TEXT,
    ctl14 TEXT,
    ctl15 TEXT,
    ctl16 TEXT,
    ctl17 TEXT,
    ctl19 REAL DEFAULT 0,
    ctl20 REAL DEFAULT 0,
    ctl21 REAL DEFAULT 0,
    ctl22 REAL DEFAULT 0,
    ctl23 TEXT,
    ctl24 TEXT,
    ctl25 TEXT,
    ctl26 TEXT,
    ctl27 TEXT,
    ctl28 TEXT,
    ctl29 TEXT,
    ctl30 TEXT,
    ctl31 TEXT,
    ctl32 TEXT,
    ctl33 TEXT,
    ctl39 INTEGER DEFAULT 0,
    ctl40 INTEGER DEFAULT 0
);

-- smm: products with their unit cost sheet
CREATE TABLE smm (
    smm1 INTEGER DEFAULT 0,
    smm2 TEXT,
    smm3 REAL DEFAULT 0,
    smm4 REAL DEFAULT 0,
    smm5 REAL DEFAULT 0,
    smm6 REAL DEFAULT 0,
    smm7 REAL DEFAULT 0,
    smm8 REAL DEFAULT 0,
    smm9 REAL DEFAULT 0,
    smm10 REAL DEFAULT 0,
    smm11 REAL DEFAULT 0,
    smm12 REAL DEFAULT 0,
    PRIMARY KEY (smm1)
);

-- smk: process routing of a product, one row per step
CREATE TABLE smk (
    smk1 INTEGER DEFAULT 0,
    smk2 INTEGER DEFAULT 0,
    smk3 INTEGER DEFAULT 0,
    smk4 INTEGER DEFAULT 0,
    smk5 INTEGER DEFAULT 0,
    smk6 REAL DEFAULT 0,
    smk7 REAL DEFAULT 0,
    smk8 TEXT,
    smk9 TEXT,
    smk10 INTEGER DEFAULT 0,
    PRIMARY KEY (smk1, smk2)
);

-- zmm: order headers
CREATE TABLE zmm (
    zmm1 INTEGER DEFAULT 0,
    zmm2 INTEGER DEFAULT 0,
    zmm3 INTEGER DEFAULT 0,
    zmm4 TEXT,
    zmm5 TEXT,
    zmm6 TEXT,
    zmm7 REAL DEFAULT 0,
    zmm8 TEXT,
    zmm9 TEXT,
    zmm10 TEXT,
    zmm11 INTEGER DEFAULT 0,
    zmm12 TEXT,
    zmm13 INTEGER DEFAULT 0,
    zmm14 TEXT,
    zmm15 INTEGER DEFAULT 0,
    zmm16 INTEGER DEFAULT 0,
    zmm17 INTEGER DEFAULT 0,
    zmm18 INTEGER DEFAULT 0,
    zmm19 INTEGER DEFAULT 0,
    zmm20 REAL DEFAULT 0,
    zmm21 REAL DEFAULT 0,
    zmm22 REAL DEFAULT 0,
    zmm23 REAL DEFAULT 0,
    zmm24 REAL DEFAULT 0,
    zmm25 REAL DEFAULT 0,
    zmm26 REAL DEFAULT 0,
    zmm27 REAL DEFAULT 0,
    zmm28 REAL DEFAULT 0,
    zmm29 REAL DEFAULT 0,
    zmm30 TEXT,
    zmm31 REAL DEFAULT 0,
    PRIMARY KEY (zmm1)
);

-- zdl: process lines of an order, one row per line (zdl2 = 0..14)
CREATE TABLE zdl (
    zdl1 INTEGER DEFAULT 0,
    zdl2 INTEGER DEFAULT 0,
    zdl3 INTEGER DEFAULT 0,
    zdl4 TEXT,
    zdl5 TEXT,
    zdl6 REAL DEFAULT 0,
    zdl7 TEXT,
    zdl8 TEXT,
    zdl9 REAL DEFAULT 0,
    zdl10 TEXT,
    zdl11 INTEGER DEFAULT 0,
    zdl12 INTEGER DEFAULT 0,
    zdl13 INTEGER DEFAULT 0,
    zdl14 INTEGER DEFAULT 0,
    zdl15 TEXT,
    zdl16 INTEGER DEFAULT 0,
    zdl17 REAL DEFAULT 0,
    zdl18 INTEGER DEFAULT 0,
    PRIMARY KEY (zdl1, zdl2)
);

-- sgf: work tickets, one row per filled row of a slip
CREATE TABLE sgf (
    sgf1 TEXT,
    sgf2 INTEGER DEFAULT 0,
    sgf3 INTEGER DEFAULT 0,
    sgf4 INTEGER DEFAULT 0,
    sgf5 INTEGER DEFAULT 0,
    sgf6 INTEGER DEFAULT 0,
    sgf7 TEXT,
    sgf8 TEXT,
    sgf9 TEXT,
    sgf10 REAL DEFAULT 0,
    sgf11 REAL DEFAULT 0,
    sgf12 INTEGER DEFAULT 0,
    sgf13 TEXT,
    sgf14 INTEGER DEFAULT 0,
    PRIMARY KEY (sgf1, sgf2, sgf3)
);

-- ksf: work table of the workload chart, one booking of planned hours per line and day
CREATE TABLE ksf (
    ksf1 INTEGER DEFAULT 0,
    ksf2 INTEGER DEFAULT 0,
    ksf3 TEXT,
    ksf4 REAL DEFAULT 0
);

-- tmm: customers with contact persons and their sales staff
CREATE TABLE tmm (
    tmm1 INTEGER DEFAULT 0,
    tmm2 TEXT,
    tmm3 TEXT,
    tmm4 TEXT,
    tmm5 TEXT,
    tmm6 TEXT,
    tmm7 TEXT,
    tmm8 TEXT,
    tmm9 TEXT,
    tmm10 INTEGER DEFAULT 0,
    tmm11 INTEGER DEFAULT 0,
    tmm12 INTEGER DEFAULT 0,
    tmm14 TEXT,
    tmm15 TEXT,
    tmm16 TEXT,
    tmm17 TEXT,
    tmm18 INTEGER DEFAULT 0,
    PRIMARY KEY (tmm1)
);

-- sim: suppliers with contact persons and the staff member in charge
CREATE TABLE sim (
    sim1 INTEGER DEFAULT 0,
    sim2 TEXT,
    sim3 TEXT,
    sim4 TEXT,
    sim5 TEXT,
    sim6 TEXT,
    sim7 TEXT,
    sim8 TEXT,
    sim9 TEXT,
    sim10 INTEGER DEFAULT 0,
    sim11 INTEGER DEFAULT 0,
    sim12 INTEGER DEFAULT 0,
    sim13 TEXT,
    sim14 TEXT,
    sim15 TEXT,
    sim16 TEXT,
    sim17 INTEGER DEFAULT 0,
    PRIMARY KEY (sim1)
);

-- tan: staff, both sales staff and shop-floor workers
CREATE TABLE tan (
    tan1 INTEGER DEFAULT 0,
    tan2 TEXT,
    PRIMARY KEY (tan1)
);

-- kam: cost accounts with their class (0 material, 1 outsourcing, 2 purchased items, 3 expenses)
CREATE TABLE kam (
    kam1 INTEGER DEFAULT 0,
    kam2 TEXT,
    kam3 INTEGER DEFAULT 0,
    PRIMARY KEY (kam1)
);

-- hnm: purchased items with unit price, supplier and account
CREATE TABLE hnm (
    hnm1 INTEGER DEFAULT 0,
    hnm2 TEXT,
    hnm3 REAL DEFAULT 0,
    hnm4 INTEGER DEFAULT 0,
    hnm5 INTEGER DEFAULT 0,
    PRIMARY KEY (hnm1)
);

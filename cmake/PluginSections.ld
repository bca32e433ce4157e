/* The sections of a plugin DLL, laid out as Microsoft's linker lays out a
   DLL: the unwind data (.xdata) inside the read-only data, and the
   zero-initialised data (.bss) at the end of the data. Each section costs
   the loader a mapping of its own, and Wine reads each one into memory
   separately, so two fewer sections load measurably faster.

   This adds to GNU ld's default script (INSERT), it does not replace it:
   the export, import, exception, resource and relocation directories are
   found by their sections' names, so .edata, .idata, .pdata, .rsrc and
   .reloc stay as they are. */
SECTIONS
{
  .data BLOCK(__section_alignment__) :
  {
    *(.data)
    *(.data2)
    *(SORT(.data$*))
    *(.bss)
    *(COMMON)
  }
  .rdata BLOCK(__section_alignment__) :
  {
    *(.rdata)
    *(SORT(.rdata$*))
    . = ALIGN(4);
    KEEP(*(.xdata*))
  }
}
INSERT AFTER .text;

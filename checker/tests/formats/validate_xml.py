"""Validates an XML file against an XML Schema with lxml, or else xmlschema, and prints
"valid", or what is wrong with status 1; status 77 where neither is installed.

validate_xml.py SCHEMA FILE
"""
import sys

schema_path, document_path = sys.argv[1:3]
try:
    from lxml import etree
except ImportError:
    etree = None
if etree is not None:
    schema = etree.XMLSchema(etree.parse(schema_path))
    document = etree.parse(document_path)
    if not schema.validate(document):
        sys.exit(str(schema.error_log))
    print("valid (lxml)")
    sys.exit(0)
try:
    import xmlschema
except ImportError:
    sys.exit(77)
errors = list(xmlschema.XMLSchema(schema_path).iter_errors(document_path))
if errors:
    sys.exit("\n".join(str(e) for e in errors))
print("valid (xmlschema)")

"""Reads a result file as its platform does and checks it against a JSON schema of ours.

read_json.py SCHEMA FILE [FIELD...]: FILE is JSON, or a GitHub Actions output line
"result=BASE64" whose JSON is in base64. Prints "valid", then for each item of the "tests"
array the listed fields, tab-separated; or what is wrong, with status 1.

The schemas use a small part of JSON Schema: type, enum, const, required, properties,
additionalProperties (false), items, minimum, maximum, uniqueItems, pattern (of the whole
string); and one keyword of ours,
"sums": {"total": ["array", "field"]}, for a total that must be the sum of its parts.
"""
import base64
import json
import re
import sys

TYPES = {
    "object": lambda v: isinstance(v, dict),
    "array": lambda v: isinstance(v, list),
    "string": lambda v: isinstance(v, str),
    "integer": lambda v: isinstance(v, int) and not isinstance(v, bool),
    "number": lambda v: isinstance(v, (int, float)) and not isinstance(v, bool),
    "boolean": lambda v: isinstance(v, bool),
    "null": lambda v: v is None,
}


def check(value, schema, where, errors):
    kinds = schema.get("type")
    if kinds is not None:
        kinds = [kinds] if isinstance(kinds, str) else kinds
        if not any(TYPES[k](value) for k in kinds):
            errors.append(f"{where}: {value!r} is not of type {'/'.join(kinds)}")
            return
    if "enum" in schema and value not in schema["enum"]:
        errors.append(f"{where}: {value!r} is not one of {schema['enum']}")
    if "const" in schema and value != schema["const"]:
        errors.append(f"{where}: {value!r} is not {schema['const']!r}")
    if "pattern" in schema and not re.fullmatch(schema["pattern"], value):
        errors.append(f"{where}: {value!r} does not match {schema['pattern']!r}")
    if "minimum" in schema and value < schema["minimum"]:
        errors.append(f"{where}: {value!r} is below {schema['minimum']}")
    if "maximum" in schema and value > schema["maximum"]:
        errors.append(f"{where}: {value!r} is above {schema['maximum']}")
    if isinstance(value, dict):
        for name in schema.get("required", []):
            if name not in value:
                errors.append(f"{where}: no {name!r}")
        properties = schema.get("properties", {})
        for name, item in value.items():
            if name in properties:
                check(item, properties[name], f"{where}.{name}", errors)
            elif schema.get("additionalProperties", True) is False:
                errors.append(f"{where}: {name!r} is not a known field")
        for total, (array, part) in schema.get("sums", {}).items():
            parts = sum(item.get(part, 0) for item in value.get(array, []))
            if value.get(total) != parts:
                errors.append(f"{where}.{total}: {value.get(total)!r}, the {part}s sum to {parts}")
    if isinstance(value, list):
        for i, item in enumerate(value):
            check(item, schema.get("items", {}), f"{where}[{i}]", errors)
        if schema.get("uniqueItems"):
            texts = [json.dumps(item, sort_keys=True) for item in value]
            if len(set(texts)) != len(texts):
                errors.append(f"{where}: items are not unique")


def main():
    schema = json.load(open(sys.argv[1], encoding="utf-8"))
    text = open(sys.argv[2], "rb").read()
    if text.startswith(b"result="):
        if not text.endswith(b"\n") or text.count(b"\n") != 1:
            sys.exit("not one output line")
        text = base64.b64decode(text[len("result="):-1], validate=True)
    document = json.loads(text.decode("utf-8", "surrogateescape"))
    errors = []
    check(document, schema, "$", errors)
    if errors:
        sys.exit("\n".join(errors))
    print("valid")
    for test in document.get("tests", []) if isinstance(document, dict) else []:
        print("\t".join(str(test.get(f)) for f in sys.argv[3:]))


main()

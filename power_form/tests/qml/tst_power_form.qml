import QtQuick
import QtTest
import Korvella.Testing
import Korvella.PowerForm

Item {
    id: root
    width: 400
    height: 400

    Component {
        id: formComponent
        PowerForm {
            id: form
            width: 300
            property alias item: item
            property alias validity: validity
            property alias change: change
            property alias retriever: retriever
            initValue: ({ name: "", age: 3 })
            Column {
                width: 300
                PowerFormItem {
                    id: item
                    objectName: "nameItem"
                    width: 300
                    name: "name"
                    validator: PowerFormFieldValidator.required("Name needed")
                    Rectangle { width: 300; height: 20 }
                }
                FormValidity { id: validity }
                FormChange { id: change }
                FormValueRetriever { id: retriever; name: "age" }
            }
        }
    }
    Component { id: customLine; Text { objectName: "customLine"; property string error; text: "!" + error } }
    Component { id: orphan; PowerFormItem { name: "x" } }

    KorvellaTestCase {
        name: "PowerForm"
        when: windowShown

        function validate(form, names) {
            let answer = undefined
            form.formState.validate(names).then((v) => answer = v)
            tryVerify(() => answer !== undefined, 10000)
            return answer
        }

        function test_starts_valid_with_an_empty_required_field() {
            const form = createTemporaryObject(formComponent, root)
            verify(form.formState.validity)
            verify(form.validity.valid)
            compare(form.item.value, "")
            verify(!validate(form))
            verify(!form.validity.valid)
            compare(form.item.error, "Name needed")
            const line = findChild(form.item, "formHelperError")
            verify(line.item.visible)
            compare(line.item.color, "#f44336")
            compare(form.item.height, 20 + line.item.height)
        }

        function test_hide_errors_shows_no_line_but_answers_false() {
            const form = createTemporaryObject(formComponent, root, { hideErrors: true })
            verify(!validate(form))
            verify(!form.validity.valid)
            verify(!findChild(form.item, "formHelperError").active)
            compare(form.item.height, 20)
        }

        function test_error_line_prefers_the_item_builder_then_the_global_one() {
            const form = createTemporaryObject(formComponent, root)
            PowerFormConfig.globalErrorBuilder = customLine
            validate(form)
            compare(findChild(form.item, "formHelperError").item.text, "!Name needed")
            PowerFormConfig.globalErrorBuilder = null
        }

        function test_form_change_is_false_until_a_change_while_valid() {
            const form = createTemporaryObject(formComponent, root)
            verify(!form.change.valid)
            form.formState.setFieldValue("name", "Ada")
            verify(form.change.valid)
            form.formState.setFieldValue("name", "")
            verify(!form.change.valid, "equal to the initial values again")
            form.formState.setFieldValue("age", 4)
            verify(validate(form) === false)
            verify(!form.change.valid, "changed but invalid")
        }

        function test_value_view_follows_its_field_only() {
            const form = createTemporaryObject(formComponent, root)
            compare(form.retriever.value, 3)
            form.formState.setFieldValue("age", 5)
            compare(form.retriever.value, 5)
            form.formState.reset()
            compare(form.retriever.value, 5, "reset does not rebuild value views")
            compare(form.item.value, "")
        }

        function test_changed_tells_every_set_and_init_value_changes_reload() {
            const form = createTemporaryObject(formComponent, root)
            const told = []
            form.changed.connect((name, value) => told.push(name + "=" + value))
            form.item.didChange("Bo")
            compare(told, ["name=Bo"])
            compare(form.item.value, "Bo")
            form.initValue = { name: "Cy", age: 3 }
            compare(form.item.value, "Cy")
            compare(form.formState.getPatchValues(), {})
        }

        function test_an_item_outside_a_form_says_so() {
            let message = ""
            try {
                createTemporaryObject(orphan, root)
            } catch (e) {
                message = String(e)
            }
            verify(message.indexOf("a PowerForm must enclose") >= 0, message)
        }
    }
}

import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.PowerForm
import Korvella.Components
import Korvella.L10n

Item {
    id: root
    width: 800
    height: 700

    Shots { id: shots; test: testCase }

    Component {
        id: formComponent
        PowerForm {
            id: form
            property var log: []
            property alias first: first
            property alias second: second
            width: 320
            initValue: ({ name: "Ada", nick: "" })
            onChanged: (name, value) => log.push("form:" + name + "=" + value)
            Column {
                width: 320
                spacing: 8
                InputField {
                    id: first
                    width: 320
                    name: "name"
                    hintText: "Name"
                    onChanged: (text) => form.log.push("field:" + text)
                }
                InputField {
                    id: second
                    width: 320
                    name: "nick"
                    hintText: "Nickname"
                    validator: (v) => v && v.length > 0 ? null : "Nickname needed"
                }
            }
        }
    }

    KorvellaTestCase {
        id: testCase
        name: "InputFields"
        when: windowShown

        function makeForm(props) {
            const form = createTemporaryObject(formComponent, root, props || {})
            verify(form)
            waitForRendering(form)
            return form
        }
        function find(item, name) { return findChild(item, name) }

        function test_typing_tells_the_field_before_the_form() {
            const form = makeForm({ initValue: { name: "", nick: "" } })
            form.first.editor.forceActiveFocus()
            keyClick(Qt.Key_A)
            compare(form.formState.getFieldValue("name"), "a")
            compare(form.log, ["field:a", "form:name=a"])
        }

        function test_trim_gives_the_trimmed_value_and_keeps_the_text() {
            const form = makeForm({ initValue: { name: "", nick: "" } })
            form.first.trimText = true
            form.first.editor.forceActiveFocus()
            keyClick(Qt.Key_A)
            keyClick(Qt.Key_Space)
            compare(form.formState.getFieldValue("name"), "a")
            wait(0)
            compare(form.first.editor.text, "a ")
        }

        function test_reset_brings_the_initial_text_back_after_a_frame() {
            const form = makeForm()
            compare(form.first.editor.text, "Ada")
            form.first.editor.forceActiveFocus()
            form.first.editor.cursorPosition = 0
            keyClick(Qt.Key_B)
            compare(form.formState.getFieldValue("name"), "BAda".toLowerCase().replace("bada", "bAda"))
            form.formState.reset()
            compare(form.first.editor.text, "bAda")  // not before the frame ends
            tryCompare(form.first.editor, "text", "Ada", 10000)
            compare(form.first.editor.cursorPosition, 3)
        }

        function test_clear_button_only_while_focused_and_clears_value_and_error() {
            const form = makeForm()
            const clear = find(form.second, "clearButton")
            verify(!clear.visible)
            let done = false
            form.formState.validate().then(() => done = true)
            tryVerify(() => done, 10000)
            verify(form.second.hasError)
            form.second.editor.forceActiveFocus()
            keyClick(Qt.Key_X)
            verify(!form.second.hasError, "typing clears the error")
            form.formState.validate(["nick"])
            tryCompare(clear, "visible", true, 10000)
            // An error set by the screen is cleared by the button too.
            form.formState.setFieldValue("nick", "")
            form.formState.validate(["nick"])
            tryVerify(() => form.second.hasError, 10000)
            form.second.editor.text = "xyz"
            mouseClick(clear)
            compare(form.second.editor.text, "")
            compare(form.formState.getFieldValue("nick"), "")
            verify(!form.second.hasError)
            form.first.editor.forceActiveFocus()
            tryCompare(clear, "visible", false, 10000)
        }

        function test_password_starts_hidden_and_the_toggle_swaps_glyph_and_echo() {
            const form = makeForm()
            form.second.obscureText = true
            form.second.obscured = true
            const toggle = find(form.second, "obscureToggle")
            verify(toggle.visible)
            compare(form.second.editor.echoMode, TextInput.Password)
            compare(toggle.glyph, 0xF145)
            mouseClick(toggle)
            compare(form.second.editor.echoMode, TextInput.Normal)
            compare(toggle.glyph, 0xF1B4)
            verify(!find(form.second, "clearButton").visible, "not focused: no clear button")
        }

        function test_desktop_error_shows_red_borders_and_line_and_reserves_space_without() {
            const form = makeForm()
            const line = find(form.second, "errorLine")
            verify(line.visible)
            compare(line.height, 20)
            compare(form.second.height, find(form.second, "fieldBox").height + 20)
            verify(!find(form.second, "tipsText").text)
            let done = false
            form.formState.validate().then(() => done = true)
            tryVerify(() => done, 10000)
            const box = find(form.second, "fieldBox")
            tryCompare(box.border, "color", Theme.tokens.colors.redSecondary, 10000)
            tryCompare(find(form.second, "errorLineText"), "visible", true, 10000)
            compare(find(form.second, "errorLineText").text, "Nickname needed")
            compare(find(form.second, "formHelperError").item.implicitHeight, 0, "the form's own line stays empty")
            shots.save(form, "input_field_error.png")
        }

        function test_max_length_without_counter_refuses_the_next_character() {
            const form = makeForm({ initValue: { name: "", nick: "" } })
            form.first.maxLength = 18
            form.first.showCounter = false
            verify(!find(form.first, "counter").visible)
            form.first.editor.forceActiveFocus()
            for (let i = 0; i < 19; ++i)
                keyClick(Qt.Key_A)
            compare(form.first.editor.text.length, 18)
            compare(form.formState.getFieldValue("name").length, 18)
            form.second.maxLength = 10
            verify(find(form.second, "counter").visible)
        }

        function test_focus_mode_validates_only_once_focus_moves_on() {
            const form = makeForm({ validateMode: ValidateMode.onFocusChanged })
            form.first.editor.forceActiveFocus()
            wait(0)
            verify(!form.second.hasError)
            compare(Object.keys(form.formState.errors).length, 0)
            form.second.editor.forceActiveFocus()
            tryVerify(() => form.second.hasError, 10000)
        }

        function test_multiline_reads_its_start_once_and_follows_typing() {
            const form = createTemporaryObject(multilineComponent, root)
            waitForRendering(form)
            const field = form.children[0]
            compare(field.editor.text, "Hello")
            field.editor.forceActiveFocus()
            field.editor.cursorPosition = 5
            keyClick(Qt.Key_Exclam)
            compare(form.formState.getFieldValue("about"), "Hello!")
            form.formState.reset()
            wait(20)
            compare(field.editor.text, "Hello!")
            compare(find(field, "multilineBox").border.color, Theme.tokens.colors.primary03)

            // A press on the empty lines under the text takes the keyboard, with the caret at the end.
            field.editor.focus = false
            field.editor.cursorPosition = 0
            const box = find(field, "multilineBox")
            mouseClick(box, box.width / 2, 16 + 2.5 * field.lineHeight)
            verify(field.editor.activeFocus)
            compare(field.editor.cursorPosition, 6)
        }

        function test_mobile_form_gallery() {
            const gallery = createTemporaryObject(mobileGallery, root)
            waitForRendering(gallery)
            const form = findChild(gallery, "mobileForm")
            let done = false
            form.formState.validate().then(() => done = true)
            tryVerify(() => done, 10000)
            const field = findChild(gallery, "mobileError")
            compare(findChild(field, "fieldBox").border.width, 0.5)
            verify(!findChild(field, "errorLine").visible, "no desktop line on the mobile form")
            verify(findChild(field, "formHelperError").item.visible, "the standard error line under the field")
            wait(50)
            shots.save(gallery, "input_fields_mobile.png")
        }

        function test_gallery() {
            const gallery = createTemporaryObject(galleryComponent, root)
            waitForRendering(gallery)
            const forms = []
            for (let i = 0; i < gallery.children.length; ++i) {
                const form = findChild(gallery.children[i], "galleryForm")
                if (form)
                    forms.push(form)
            }
            compare(forms.length, 2)
            let pending = 0
            for (const form of forms) {
                pending++
                form.formState.validate().then(() => pending--)
            }
            tryVerify(() => pending === 0, 10000)
            wait(50)
            shots.save(gallery, "input_fields_gallery.png")
        }
    }

    Component {
        id: multilineComponent
        PowerForm {
            width: 320
            initValue: ({ about: "Hello" })
            MultilineInputField { name: "about"; width: 320; maxLength: 100; hintText: "About" }
        }
    }

    Component {
        id: galleryComponent
        Row {
            Repeater {
                model: [Theme.Light, Theme.Dark]
                GalleryPanel {
                    required property int modelData
                    mode: modelData
                    PowerForm {
                        objectName: "galleryForm"
                        width: 320
                        initValue: ({ filled: "Some text", hint: "", error: "", pw: "secret", tips: "", out: "Outline" })
                        Column {
                            width: 320
                            spacing: 8
                            InputField { width: 320; name: "filled" }
                            InputField { width: 320; name: "hint"; hintText: "Placeholder" }
                            InputField { width: 320; name: "error"; hintText: "Required"; validator: PowerFormFieldValidator.required(Tr.formFieldRequired) }
                            InputField { width: 320; name: "pw"; obscureText: true }
                            InputField { width: 320; name: "tips"; hintText: "With tips"; tips: Tr.formMaxLength(28); maxLength: 28 }
                            InputField { width: 320; name: "out"; inputFieldStyle: InputFieldStyle.outline }
                            MultilineInputField { width: 320; name: "about"; hintText: "Tell us about yourself"; maxLength: 200 }
                        }
                    }
                }
            }
        }
    }

    Component {
        id: mobileGallery
        GalleryPanel {
            title: "Mobile form"
            PowerForm {
                objectName: "mobileForm"
                width: 340
                initValue: ({ filled: "Some text", error: "", out: "" })
                Column {
                    width: 340
                    spacing: 8
                    InputField { width: 340; desktop: false; name: "filled" }
                    InputField {
                        objectName: "mobileError"
                        width: 340; desktop: false; name: "error"; hintText: "Required"
                        validator: PowerFormFieldValidator.required(Tr.formFieldRequired)
                    }
                    InputField { width: 340; desktop: false; name: "out"; hintText: "Outline"; inputFieldStyle: InputFieldStyle.outline }
                    FormSection {
                        width: 340
                        desktop: false
                        title: "Mobile section"
                        ListItem { desktop: false; title: "Row"; subtitle: "56 high"; tapHandler: () => {} }
                        ListItem { desktop: false; title: "Another row" }
                    }
                }
            }
        }
    }
}

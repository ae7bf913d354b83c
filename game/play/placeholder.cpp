namespace dv {}
